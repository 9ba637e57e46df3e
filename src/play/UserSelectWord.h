#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

namespace platform {
class Image;
class Object;
class Text;
}  // namespace platform
class Block;
class Manager;

// The selection bubble just above the board: a pill that shows the characters of the current
// selection while the player drags, shakes on a rejected word, and hides itself 5 s after its
// last change. The verdict is taken on its mWord.
class UserSelectWord : public platform::Component {
 public:
  UserSelectWord() = default;
  // pManager: the board the bubble stands over.
  explicit UserSelectWord(Manager* pManager) : mManager(pManager) {}

  // Shows the characters of pList in order; an empty list changes nothing.
  void ShowWord(const std::vector<Block*>& pList);
  // Shakes the word sideways for a second and flushes the bubble red for a moment; a new
  // shake restarts both.
  void WordShake();
  // What the bubble's own colours are multiplied by: red at a rejection, back to white within
  // kTintSeconds.
  platform::Color TintColor() const;
  // Just right of a four-character bubble, where the broken heart goes.
  platform::Vector3 GetLifeBreakPoint() const;
  void ShowObj(bool pVar);
  // The body grows by three quarters of a character per character; the caps close its ends.
  void UpdateBkAndWordSize();
  void KillTween();
  void ShakeOver();
  void ClearTint();

  void OnStart() override;
  void OnUpdate() override;
  // Its tint fades and its shown word hides after a while.
  bool WantsGameFrames() const override { return mIsShow || mTintTime >= 0.0f; }
  void OnDestroy() override;

  platform::Text* mWordText = nullptr;
  std::u16string mWord;
  platform::Object* mWordTrans = nullptr;
  platform::Object* mBk = nullptr;
  platform::Object* mRound01 = nullptr;
  platform::Object* mRound02 = nullptr;
  std::array<platform::Image*, 3> mImage{};
  float mOneWordSize = 1.0f;
  bool mIsShow = false;
  platform::TweenHandle mWordTween;
  float mTimeIndex = 0.0f;
  // Seconds since the last rejection while its red tint shows; negative when there is none.
  float mTintTime = -1.0f;

  static constexpr float kTintHoldSeconds = 0.15f;
  static constexpr float kTintSeconds = 0.6f;

  Manager* mManager = nullptr;

 private:
  void ApplyTint();
  platform::Vector3 mWordRest;  // where "Word" sits when it does not shake
  std::array<platform::Color, 3> mOwnColor{};  // of mImage, as designed
};
