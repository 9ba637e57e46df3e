#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Component.h"

namespace platform {
class AudioClip;
class AudioSource;
class Template;
}  // namespace platform

enum class SoundType : std::int32_t {
  Bk01_Sound = 0,
  Button01_Sound,
  Button_Sound,
  Choose_Sound,
  Combo_Sound,
  DiamondEffect_Sound,
  Exp01_Sound,
  Exp04_Sound,
  Fail_Sound,
  Fall_Sound,
  Fireworks_Sound,
  GL_Fail_Sound,
  GL_HuanHu_Sound,
  GL_NewFirework1_Sound,
  GL_NewFirework2_Sound,
  GL_Win_Sound,
  GL_Word01_En_Sound,
  GL_Word02_Sound,
  GoodEffect_Sound,
  New_Drop_Sound,
  New_Exp_Sound,
  NewWin_Sound,
  NiceEffect_Sound,
  OneFall_Sound,
  Win_Sound,
  WrongWord01_Sound,
  HeartBreak_Sound,
  End,
};

const char* SoundTypeName(SoundType pType);

// Plays the effects and the one background music, and keeps the player's sound setting. Each
// sound has its own source, so playing a sound again restarts it instead of overlapping it.
class SoundManager : public platform::Component {
 public:
  static inline bool mIsAblePlayEffect = true;
  static inline bool mIsAblePlayMusic = true;

  // Made once by the game's start-up, after the resource loader: loads every sound, starts the
  // music and keeps it on the object that survives every scene change.
  static void Create();
  static SoundManager* GetIntance() { return pIntance; }
  void InitSoundsPool();
  platform::AudioSource* InitSound(SoundType pType);
  void PlayBkMusic();
  void PauseBkMusic();
  void ResumeBkMusic();
  void UpdateBkMusicState();
  void PlaySound(SoundType pType, bool pIsLoop, float pitch);
  void StopPlaySound(SoundType pType);
  void PlayButtonSound();
  static void ReadSoundState();
  static void WriteSoundState();

  // The source made for a sound, or null (tests listen to it).
  platform::AudioSource* GetSource(SoundType pType) const;
  void OnUpdate() override;
  // Sounds still on their way are looked for every frame until they are in.
  bool WantsFrames() const override { return !mWaiting.empty(); }
  void OnDestroy() override;

 private:
  static inline SoundManager* pIntance = nullptr;
  // Makes a waiting sound's source once its clip's file is in; false while it is not.
  bool TakeArrivedClip(SoundType pType);
  // The source of pType playing pClip, kept in the pool; null without the source template.
  platform::AudioSource* MakeSource(SoundType pType, const platform::AudioClip* pClip);
  std::map<SoundType, platform::AudioSource*> mSoundsPool;
  // Sounds whose files were still on their way at start-up (a browser downloads them behind
  // the menu): each gets its source once its clip is in, one a frame.
  std::vector<SoundType> mWaiting;
  size_t mNextAsked = 0;  // which of the waiting clips is asked for besides the first
  bool mMusicWanted = false;
  const platform::Template* mSoundObj = nullptr;
};
