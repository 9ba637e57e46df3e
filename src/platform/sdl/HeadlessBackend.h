#pragma once
#include <memory>

#include "platform/Backend.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

// The backend for tests, screenshots and bots: no window, no sound card, no display needed.
// Frames are drawn into an off-screen surface by the same renderer as the window's, time
// advances by exactly 1/60 s a frame, and sounds are recorded instead of played. Tests queue
// input through Input themselves.
class HeadlessBackend : public Backend {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // A phone screen of pWidth x pHeight pixels; throws std::runtime_error (after logging) when
  // the surface cannot be made. pKeepSoundCalls keeps the list of every sound call
  // (RecordingAudioDevice::GetCalls) for tests; without it only the play state is kept, so a
  // run of any length keeps its memory.
  HeadlessBackend(int pWidth, int pHeight, bool pKeepSoundCalls = false);
  ~HeadlessBackend() override;

  Renderer& GetRenderer() override { return *mRenderer; }
  AudioDevice& GetAudio() override { return mAudio; }
  bool PumpEvents() override;
  float NextFrameSeconds() override { return kFrameSeconds; }
  void Present() override {}
  bool IsHeadless() const override { return true; }

  SdlRenderer& GetSdlRenderer() { return *mRenderer; }
  RecordingAudioDevice& GetRecordingAudio() { return mAudio; }

 private:
  int mWidth;
  int mHeight;
  std::unique_ptr<SdlRenderer> mRenderer;
  RecordingAudioDevice mAudio;
};

}  // namespace platform
