#pragma once
#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace platform {

struct AudioClip;

// Plays one clip through the engine's audio device, with real pitch.
class AudioSource : public Component {
 public:
  ~AudioSource() override;
  const AudioClip* GetClip() const { return mClip; }
  void SetClip(const AudioClip* pClip);
  void Play();  // from the beginning, also when already playing
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const;
  float GetPitch() const { return mPitch; }
  void SetPitch(float pPitch);
  bool GetLoop() const { return mLoop; }
  void SetLoop(bool pLoop);
  float GetVolume() const { return mVolume; }
  void SetVolume(float pVolume);

  void ReadSettings(const Settings& pSettings) override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  AudioDevice* Device() const;
  void Release();
  const AudioClip* mClip = nullptr;
  VoiceId mVoice = 0;
  AudioDevice* mDevice = nullptr;
  float mPitch = 1.0f;
  float mVolume = 1.0f;
  bool mLoop = false;
};

}  // namespace platform
