/*
 * Holds a clip, pitch, volume and loop flag, and passes them to a voice of the engine's audio
 * device while one exists. ReadSettings runs before OnCreate, so it only stores values, and
 * OnCreate then pushes them to the new voice. Later setters store first and forward second, which
 * keeps the getters right without a device.
 */
#include "platform/AudioSource.h"

#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

namespace platform {

AudioSource::~AudioSource() { Release(); }

// Gates the methods below: null until OnCreate has made a voice and again after Release, when
// voice calls are skipped.
AudioDevice* AudioSource::Device() const { return mVoice ? mDevice : nullptr; }

void AudioSource::OnCreate() {
  Engine* engine = Engine::Current();
  mDevice = engine ? engine->GetAudio() : nullptr;
  if (!mDevice) return;
  mVoice = mDevice->CreateVoice();
  mDevice->SetPitch(mVoice, mPitch);
  mDevice->SetLooping(mVoice, mLoop);
  mDevice->SetVolume(mVoice, mVolume);
  if (mClip) mDevice->SetBuffer(mVoice, mClip->mBuffer);
}

void AudioSource::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor. Zeroing mVoice makes the second call do nothing, so
// a voice is destroyed once.
void AudioSource::Release() {
  if (AudioDevice* device = Device()) device->DestroyVoice(mVoice);
  mVoice = 0;
}

void AudioSource::ReadSettings(const Settings& pSettings) {
  std::string clip = pSettings.GetString("clip");
  // An empty name keeps the clip already set.
  if (!clip.empty()) mClip = Resources::LoadAudioClip(clip);
  mVolume = pSettings.GetFloat("volume", mVolume);
  mPitch = pSettings.GetFloat("pitch", mPitch);
  mLoop = pSettings.GetBool("loop", mLoop);
}

void AudioSource::SetClip(const AudioClip* pClip) {
  mClip = pClip;
  // A null clip sets buffer 0 on the voice.
  if (AudioDevice* device = Device()) device->SetBuffer(mVoice, pClip ? pClip->mBuffer : 0);
}

void AudioSource::Play() {
  if (AudioDevice* device = Device(); device && mClip) device->Play(mVoice);
}
void AudioSource::Pause() {
  if (AudioDevice* device = Device()) device->Pause(mVoice);
}
void AudioSource::UnPause() {
  if (AudioDevice* device = Device()) device->Resume(mVoice);
}
void AudioSource::Stop() {
  if (AudioDevice* device = Device()) device->Stop(mVoice);
}
bool AudioSource::IsPlaying() const {
  AudioDevice* device = Device();
  return device && device->IsPlaying(mVoice);
}
void AudioSource::SetPitch(float pPitch) {
  mPitch = pPitch;
  if (AudioDevice* device = Device()) device->SetPitch(mVoice, pPitch);
}
void AudioSource::SetLoop(bool pLoop) {
  mLoop = pLoop;
  if (AudioDevice* device = Device()) device->SetLooping(mVoice, pLoop);
}
void AudioSource::SetVolume(float pVolume) {
  mVolume = pVolume;
  if (AudioDevice* device = Device()) device->SetVolume(mVoice, pVolume);
}

}  // namespace platform
