/*
 * Draws the selection as a pill built from a stretched body, two round caps and a text on top.
 * OnStart finds the parts, derives their sizes from the board's cell and leaves the pill hidden;
 * ShowWord fills and shows it. Two clocks run in OnUpdate: mTimeIndex hides an idle bubble, and
 * mTintTime fades the red of a rejection. The shake is a tween with its own timing, held in
 * mWordTween so that it can be stopped. A part missing from the template is mostly skipped by null
 * checks.
 */
#include "play/UserSelectWord.h"

#include <algorithm>

#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Utf.h"

using platform::Object;
using platform::Vector3;

namespace {
constexpr float kHideAfterSeconds = 5.0f;
// What a rejection tints the bubble: its cream turns a soft vermilion red.
const platform::Color kWrongTint{1.0f, 0.5f, 0.45f, 1.0f};

platform::Image* ImageOf(Object* pObject) { return pObject ? pObject->GetComponent<platform::Image>() : nullptr; }
}  // namespace

void UserSelectWord::OnStart() {
  Object* self = GetObject();
  mBk = self->Find("Bk");
  mRound01 = self->Find("Round01");
  mRound02 = self->Find("Round02");
  mWordTrans = self->Find("Word");
  mImage = {ImageOf(mBk), ImageOf(mRound01), ImageOf(mRound02)};
  // These colours are read before any tint is applied. ApplyTint multiplies from them, not from
  // the current colours, so the red does not build up frame by frame.
  for (size_t i = 0; i < mImage.size(); ++i) {
    if (mImage[i]) mOwnColor[i] = mImage[i]->GetColor();
  }
  mWordText = mWordTrans ? mWordTrans->GetComponent<platform::Text>() : nullptr;
  if (mWordText) mWordText->SetText(platform::Utf::ToUtf8(mWord));

  if (Manager* manager = mManager) {
    // Three quarters of a cell above the grid's top edge, centred.
    float y = manager->GetPoint(0, static_cast<float>(Manager::kMaxY) + 0.25f).y;
    if (mWordTrans) mWordTrans->SetLocalPosition({0, y, 0});
    if (mBk) mBk->SetLocalPosition({0, y, 0});
    // With a cell 110 wide a character takes 66, and the font size 52.8 is cut to 52.
    mOneWordSize = 0.6f * manager->mSizeDelta.x;
    if (mWordText) mWordText->SetFontSize(static_cast<float>(static_cast<int>(0.48f * manager->mSizeDelta.x)));
  }
  // Read after the word has been placed above, because KillTween puts the word back here.
  if (mWordTrans) mWordRest = mWordTrans->GetLocalPosition();
  platform::Vector2 cap{mOneWordSize * GameDefine::kScaleOne.x, mOneWordSize * GameDefine::kScaleOne.y};
  if (mRound01) mRound01->SetSize(cap);
  if (mRound02) mRound02->SetSize(cap);
  if (mWordTrans) mWordTrans->SetSize({10 * mOneWordSize, mOneWordSize});
  UpdateBkAndWordSize();
  ShowObj(false);
}

void UserSelectWord::OnUpdate() {
  // The tint runs before the mIsShow test, so it also fades out while the bubble is hidden.
  if (mTintTime >= 0.0f) {
    mTintTime += platform::Time::GetDeltaTime();
    if (mTintTime >= kTintSeconds) {
      ClearTint();
    } else {
      ApplyTint();
    }
  }
  if (!mIsShow) return;
  mTimeIndex += platform::Time::GetDeltaTime();
  if (mTimeIndex > kHideAfterSeconds) {
    mTimeIndex = 0.0f;
    ShowObj(false);
  }
}

// The tween's completion callback captures this, so the shake must not outlive the component.
void UserSelectWord::OnDestroy() { KillTween(); }

platform::Color UserSelectWord::TintColor() const {
  if (mTintTime < 0.0f) return platform::Color::White();
  // Held red for a moment, then eased back to the bubble's own colours.
  float k = std::clamp((mTintTime - kTintHoldSeconds) / (kTintSeconds - kTintHoldSeconds), 0.0f, 1.0f);
  // Smoothstep softens both ends of the fade. At 0.375 s k is 0.225 / 0.45 = 0.5 and stays 0.5, so
  // green is 0.5 + 0.5 * 0.5 = 0.75.
  k = k * k * (3.0f - 2.0f * k);
  const platform::Color white = platform::Color::White();
  return {kWrongTint.r + (white.r - kWrongTint.r) * k, kWrongTint.g + (white.g - kWrongTint.g) * k,
          kWrongTint.b + (white.b - kWrongTint.b) * k, 1.0f};
}

void UserSelectWord::ApplyTint() {
  const platform::Color tint = TintColor();
  for (size_t i = 0; i < mImage.size(); ++i) {
    const platform::Color& own = mOwnColor[i];
    if (mImage[i]) mImage[i]->SetColor({own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a});
  }
}

void UserSelectWord::ClearTint() {
  // A negative time makes TintColor white, so the ApplyTint that follows writes the own colours
  // back.
  mTintTime = -1.0f;
  ApplyTint();
}

void UserSelectWord::ShowWord(const std::vector<Block*>& pList) {
  if (pList.empty()) return;
  // A new selection is not the rejected one: its bubble shows in its own colours.
  if (mTintTime >= 0.0f) ClearTint();
  ShowObj(true);
  mWord.clear();
  for (const Block* block : pList) mWord += block->mWord;
  if (mWordText) mWordText->SetText(platform::Utf::ToUtf8(mWord));
  // Each change of the selection restarts the wait before the bubble hides.
  mTimeIndex = 0.0f;
  UpdateBkAndWordSize();
}

void UserSelectWord::ShowObj(bool pVar) {
  mIsShow = pVar;
  for (Object* part : {mBk, mWordTrans, mRound01, mRound02}) {
    if (part) part->SetActive(pVar);
  }
}

void UserSelectWord::UpdateBkAndWordSize() {
  if (!mBk) return;
  // Four characters at size 66 give a body of 198, with the caps at x = -99 and 99. The length
  // counts UTF-16 units.
  float b = mOneWordSize * static_cast<float>(mWord.size()) * 0.75f;
  mBk->SetSize({b, mOneWordSize});
  const Vector3& at = mBk->GetLocalPosition();
  if (mRound01) mRound01->SetLocalPosition({-0.5f * b, at.y, at.z});
  if (mRound02) mRound02->SetLocalPosition({0.5f * b, at.y, at.z});
}

void UserSelectWord::WordShake() {
  // The old shake ends first, so the new one starts from mWordRest.
  KillTween();
  mTintTime = 0.0f;
  ApplyTint();
  mWordTween = platform::Tween::ShakePosition(mWordTrans, 1.0f, {2, 0, 0}, 10, 0)
                   .SetEase(platform::Ease::kLinear)
                   .OnComplete([this] { ShakeOver(); });
}

void UserSelectWord::ShakeOver() { mWordTween = {}; }

void UserSelectWord::KillTween() {
  // A shake stopped halfway would leave the word off centre, and the next shake would swing
  // about that point: the word goes back to its place first.
  if (mWordTween.IsActive() && mWordTrans) mWordTrans->SetLocalPosition(mWordRest);
  // The word is moved back before this, while IsActive can still tell that a shake was running.
  mWordTween.Kill();
  mWordTween = {};
}

Vector3 UserSelectWord::GetLifeBreakPoint() const {
  // A four-character body ends 1.5 character sizes from the centre, which leaves 1.25 for the cap
  // and a gap.
  return {2.75f * mOneWordSize, mBk ? mBk->GetLocalPosition().y : 0.0f, 0};
}
