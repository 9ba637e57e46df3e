#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/RecordingAudioDevice.h"

namespace platform {

// Audio through OpenAL Soft: a source per voice, a buffer per clip. Without a sound card, or
// once the card goes away, it carries on silently with the same play states (kept by time), so
// the game behaves the same; one error line says so. A loopback device renders the mix into
// memory instead, for tests that listen to what was played.
class OpenAlAudioDevice : public AudioDevice {
 public:
  // Opens the named output device, or the system's default for an empty name.
  static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& pDeviceName = "");
  // A device that mixes into RenderSamples at pSampleRate; nullptr, with an error logged,
  // when OpenAL Soft cannot render into memory.
  static std::unique_ptr<OpenAlAudioDevice> CreateLoopback(int pSampleRate);
  // Open and CreateLoopback that open nothing until Start: until then the device keeps time
  // silently, as without a sound card (a browser makes its audio context only in answer to a
  // touch, and making it costs the start time).
  static std::unique_ptr<OpenAlAudioDevice> OpenOnStart(const std::string& pDeviceName = "");
  static std::unique_ptr<OpenAlAudioDevice> CreateLoopbackOnStart(int pSampleRate);
  // Opens a device made to open on start, once: every buffer and voice made so far is handed
  // to it, and the voices playing go on from where they are. False when there is no sound.
  bool Start();
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  BufferId CreateBuffer(const std::vector<std::int16_t>& pSamples, int pChannels, int pSampleRate) override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId pVoice) override;
  void SetBuffer(VoiceId pVoice, BufferId pBuffer) override;
  void Play(VoiceId pVoice) override;
  void Pause(VoiceId pVoice) override;
  void Resume(VoiceId pVoice) override;
  void Stop(VoiceId pVoice) override;
  bool IsPlaying(VoiceId pVoice) override;
  void SetPitch(VoiceId pVoice, float pPitch) override;
  void SetLooping(VoiceId pVoice, bool pLoop) override;
  void SetVolume(VoiceId pVoice, float pVolume) override;
  // Notices a sound card that was unplugged and carries on silently.
  void Update(float pDeltaSeconds) override;

  // True when no sound is being made (no device, or it was lost).
  bool IsSilent() const;
  bool IsWaitingToOpen() const override;
  // Loopback devices only: mixes the next pFrames frames, as interleaved stereo samples.
  std::vector<std::int16_t> RenderSamples(int pFrames);

 private:
  struct Impl;
  explicit OpenAlAudioDevice(std::unique_ptr<Impl> pImpl);
  // Opens the output device or the loopback into pImpl; false (after logging) when it cannot.
  static bool OpenOutput(Impl& pImpl, const std::string& pDeviceName);
  static bool OpenLoopback(Impl& pImpl, int pSampleRate);
  // The OpenAL halves of CreateBuffer and CreateVoice, for a live device.
  void MakeBuffer(BufferId pId, const std::vector<std::int16_t>& pSamples, int pChannels, int pSampleRate);
  void MakeSource(VoiceId pId);
  void TakeOver(VoiceId pId, const RecordingAudioDevice::VoiceState& pState);
  std::unique_ptr<Impl> mImpl;
};

}  // namespace platform
