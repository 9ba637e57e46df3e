#include "services/SoundManager.h"

#include <algorithm>
#include <string>

#include "frame/GameDefine.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "services/ABManager.h"

namespace {
// A new game in the same process starts from these values again.
const bool kResets = platform::ProcessState::OnReset([] {
  SoundManager::mIsAblePlayEffect = true;
  SoundManager::mIsAblePlayMusic = true;
});
}  // namespace

using platform::AudioSource;
using platform::Log;

// The table follows the order of SoundType, so a new value needs its name at the same position:
// Combo_Sound is 4 and so is its index. InitSound uses the name to load the clip, so it must match
// the asset too.
const char* SoundTypeName(SoundType pType) {
  static const char* const kNames[] = {
      "Bk01_Sound",        "Button01_Sound",        "Button_Sound",          "Choose_Sound",
      "Combo_Sound",       "DiamondEffect_Sound",   "Exp01_Sound",           "Exp04_Sound",
      "Fail_Sound",        "Fall_Sound",            "Fireworks_Sound",       "GL_Fail_Sound",
      "GL_HuanHu_Sound",   "GL_NewFirework1_Sound", "GL_NewFirework2_Sound", "GL_Win_Sound",
      "GL_Word01_En_Sound", "GL_Word02_Sound",      "GoodEffect_Sound",      "New_Drop_Sound",
      "New_Exp_Sound",     "NewWin_Sound",          "NiceEffect_Sound",      "OneFall_Sound",
      "Win_Sound",         "WrongWord01_Sound",     "HeartBreak_Sound",      "End"};
  // A negative value turns into a huge size_t, so the one bound check below covers both ends.
  auto index = static_cast<size_t>(pType);
  return index < std::size(kNames) ? kNames[index] : "End";
}

void SoundManager::Create() {
  if (pIntance) return;
  platform::Engine* engine = platform::Engine::Current();
  platform::Object* copy = engine->SpawnRootTemplate("SoundManager");
  engine->DontDestroyOnLoad(copy);
  pIntance = copy->GetComponent<SoundManager>();
  if (!pIntance) pIntance = copy->AddComponent<SoundManager>();
  pIntance->InitSoundsPool();
  pIntance->PlayBkMusic();
  // The stored switch holds from the first frame, whichever scene the game starts in.
  pIntance->UpdateBkMusicState();
}

void SoundManager::OnDestroy() {
  if (pIntance == this) pIntance = nullptr;
}

void SoundManager::InitSoundsPool() {
  if (mSoundObj) return;
  mSoundObj = platform::Resources::LoadTemplate("SoundObj").get();
  // Without the source template every sound stays silent; say so once rather than 27 times.
  if (!mSoundObj) Log::Error("root template missing: SoundObj");
  for (int value = 0; value < static_cast<int>(SoundType::End); ++value) InitSound(static_cast<SoundType>(value));
  ReadSoundState();
}

AudioSource* SoundManager::InitSound(SoundType pType) {
  // Files still on their way (a browser brings the sounds behind the menu) are not looked for
  // now: the sound waits, and its source is made once its clip is in.
  if (!platform::Resources::AllArrived()) {
    mWaiting.push_back(pType);
    return nullptr;
  }
  std::string name = SoundTypeName(pType);
  const auto* clip = ABManager::GetInstance()->Load<platform::AudioClip>(name, GameDefine::GetSoundPath(name));
  if (!clip) {
    Log::Error("未发现 " + name + " 音效!!!");
    return nullptr;
  }
  return MakeSource(pType, clip);
}

AudioSource* SoundManager::MakeSource(SoundType pType, const platform::AudioClip* pClip) {
  if (!mSoundObj) return nullptr;
  std::string name = SoundTypeName(pType);
  platform::Object* copy = mSoundObj->Instantiate(GetObject());
  AudioSource* source = copy->GetComponent<AudioSource>();
  if (!source) source = copy->AddComponent<AudioSource>();
  source->SetClip(pClip);
  copy->SetName(name);
  mSoundsPool[pType] = source;
  return source;
}

AudioSource* SoundManager::GetSource(SoundType pType) const {
  auto it = mSoundsPool.find(pType);
  return it == mSoundsPool.end() ? nullptr : it->second;
}

void SoundManager::OnUpdate() {
  if (mWaiting.empty()) return;
  const bool allIn = platform::Resources::AllArrived();
  // One clip a frame keeps the decoding from stalling the menu. The first waiting one (the
  // music while it waits) is asked for every frame, and one more in turn: the effects come in a
  // pack of their own, before the music, and need not wait for it.
  const SoundType first = mWaiting.front();
  const SoundType other = mWaiting[++mNextAsked % mWaiting.size()];
  if (TakeArrivedClip(first)) {
    if (first == SoundType::Bk01_Sound && mMusicWanted) {
      PlayBkMusic();
      UpdateBkMusicState();
    }
  } else if (allIn) {
    Log::Error("未发现 " + std::string(SoundTypeName(first)) + " 音效!!!");
    mWaiting.erase(mWaiting.begin());
  } else {
    TakeArrivedClip(other);
  }
}

bool SoundManager::TakeArrivedClip(SoundType pType) {
  auto it = std::find(mWaiting.begin(), mWaiting.end(), pType);
  if (it == mWaiting.end()) return true;
  std::string name = SoundTypeName(pType);
  const auto* clip = ABManager::GetInstance()->Load<platform::AudioClip>(name, GameDefine::GetSoundPath(name));
  if (!clip) return false;
  mWaiting.erase(it);
  MakeSource(pType, clip);
  return true;
}

void SoundManager::PlayBkMusic() {
  mMusicWanted = true;
  if (!TakeArrivedClip(SoundType::Bk01_Sound)) return;
  AudioSource* music = GetSource(SoundType::Bk01_Sound);
  if (!music) {
    Log::Error("未包含该音乐: Bk01_Sound");
    return;
  }
  music->Play();
  music->SetLoop(true);
}

void SoundManager::PauseBkMusic() {
  if (AudioSource* music = GetSource(SoundType::Bk01_Sound)) music->Pause();
}

void SoundManager::ResumeBkMusic() {
  if (!mIsAblePlayMusic) return;
  if (AudioSource* music = GetSource(SoundType::Bk01_Sound)) music->UnPause();
}

// Brings the music in line with mIsAblePlayMusic; call it after changing that switch, which has no
// effect on a running track by itself.
void SoundManager::UpdateBkMusicState() {
  AudioSource* music = GetSource(SoundType::Bk01_Sound);
  if (!music) return;
  if (mIsAblePlayMusic) music->UnPause();
  else music->Pause();
}

void SoundManager::PlaySound(SoundType pType, bool pIsLoop, float pitch) {
  if (!mIsAblePlayEffect || !TakeArrivedClip(pType)) return;
  AudioSource* source = GetSource(pType);
  if (!source || (source->IsPlaying() && pIsLoop)) return;
  source->SetPitch(pitch);
  source->Play();
  source->SetLoop(pIsLoop);
}

// Does not look at the effects switch, so a loop started before effects were turned off can still
// be stopped.
void SoundManager::StopPlaySound(SoundType pType) {
  AudioSource* source = GetSource(pType);
  if (source && source->IsPlaying()) source->Stop();
}

void SoundManager::PlayButtonSound() { PlaySound(SoundType::Button01_Sound, false, 1.0f); }

// A stored 888 means on and any other value means off. Until HadPlay holds 888, both switches are
// first stored as on, so a new player starts with sound rather than with the silence that absent
// values would read as.
void SoundManager::ReadSoundState() {
  if (GameDefine::GetEncryNum("HadPlay") != 888) {
    GameDefine::SetEncryNum("AbleMusic", 888);
    GameDefine::SetEncryNum("AbleEffect", 888);
    GameDefine::SetEncryNum("HadPlay", 888);
  }
  mIsAblePlayEffect = GameDefine::GetEncryNum("AbleEffect") == 888;
  mIsAblePlayMusic = GameDefine::GetEncryNum("AbleMusic") == 888;
}

void SoundManager::WriteSoundState() {
  GameDefine::SetEncryNum("AbleEffect", mIsAblePlayEffect ? 888 : 0);
  GameDefine::SetEncryNum("AbleMusic", mIsAblePlayMusic ? 888 : 0);
}
