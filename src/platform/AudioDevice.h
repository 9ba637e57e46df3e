#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using BufferId = int;  // 0 is none
using VoiceId = int;   // 0 is none

// What audio sources play through: OpenAL Soft on the desktop (or its loopback device, which
// renders without a sound card), a recorder in the headless backend.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Mono or stereo 16-bit samples.
  virtual BufferId CreateBuffer(const std::vector<std::int16_t>& pSamples, int pChannels, int pSampleRate) = 0;
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId pVoice) = 0;
  virtual void SetBuffer(VoiceId pVoice, BufferId pBuffer) = 0;
  virtual void Play(VoiceId pVoice) = 0;  // from the beginning
  virtual void Pause(VoiceId pVoice) = 0;
  virtual void Resume(VoiceId pVoice) = 0;
  virtual void Stop(VoiceId pVoice) = 0;
  virtual bool IsPlaying(VoiceId pVoice) = 0;
  virtual void SetPitch(VoiceId pVoice, float pPitch) = 0;
  virtual void SetLooping(VoiceId pVoice, bool pLoop) = 0;
  virtual void SetVolume(VoiceId pVoice, float pVolume) = 0;
  // Called once a frame; a device that has gone away may recover here.
  virtual void Update(float pDeltaSeconds) {}
  // Whether the device is still to be opened (a browser's waits for the player's first touch):
  // nothing is heard before then.
  virtual bool IsWaitingToOpen() const { return false; }
};

}  // namespace platform
