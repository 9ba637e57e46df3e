#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// One call a recording device was asked to carry out, with the voice's settings at that moment.
struct AudioCall {
  enum class Kind { kPlay, kPause, kResume, kStop, kSetLooping };
  Kind mKind = Kind::kPlay;
  VoiceId mVoice = 0;
  BufferId mBuffer = 0;
  float mPitch = 1.0f;
  float mVolume = 1.0f;
  bool mLooping = false;
};

// An audio device without sound: it records what it is asked to do, and keeps each voice's
// play state by time as a real device would (a voice plays for its buffer's duration divided
// by its pitch), so code that asks whether a sound is still playing behaves the same. The
// headless backend plays through it; the OpenAL device falls back on it without a sound card.
class RecordingAudioDevice : public AudioDevice {
 public:
  // pKeepCalls false keeps only the play state, for a device that runs for hours.
  explicit RecordingAudioDevice(bool pKeepCalls = true) : mKeepCalls(pKeepCalls) {}
  // Stands for a device that opens at the player's first touch.
  void SetWaitingToOpen(bool pWaiting) { mWaitingToOpen = pWaiting; }
  bool IsWaitingToOpen() const override { return mWaitingToOpen; }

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
  // Advances every playing voice by pDeltaSeconds times its pitch.
  void Update(float pDeltaSeconds) override;

  const std::vector<AudioCall>& GetCalls() const { return mCalls; }
  void ClearCalls() { mCalls.clear(); }
  // Seconds into its buffer of a playing or paused voice; 0 when stopped.
  float GetPosition(VoiceId pVoice) const;
  float GetBufferSeconds(BufferId pBuffer) const;

  // What a voice is doing, for a device that takes the voices over.
  struct VoiceState {
    BufferId mBuffer = 0;
    float mPitch = 1.0f;
    float mVolume = 1.0f;
    bool mLooping = false;
    bool mPlaying = false;
    bool mPaused = false;
    float mPosition = 0.0f;  // seconds into the buffer
  };
  std::vector<std::pair<VoiceId, VoiceState>> GetVoiceStates() const;

 private:
  bool mWaitingToOpen = false;
  enum class State { kStopped, kPlaying, kPaused };
  struct Voice {
    BufferId mBuffer = 0;
    float mPitch = 1.0f;
    float mVolume = 1.0f;
    bool mLooping = false;
    State mState = State::kStopped;
    float mPosition = 0.0f;
  };
  Voice* Find(VoiceId pVoice);
  void Record(AudioCall::Kind pKind, VoiceId pVoice, const Voice& pState);

  bool mKeepCalls;
  std::map<BufferId, float> mBufferSeconds;
  std::map<VoiceId, Voice> mVoices;
  std::vector<AudioCall> mCalls;
  BufferId mNextBuffer = 1;
  VoiceId mNextVoice = 1;
};

}  // namespace platform
