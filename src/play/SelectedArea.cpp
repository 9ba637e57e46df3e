/*
 * Follows a finger from its first cell to a straight run of up to four cells and acts on the
 * round's verdict at release. Each press or drag report is snapped to a direction and a step
 * count, which give the wanted cells; these are merged into the selected list, and the capsule is
 * stretched to match. A set first cell means that a gesture is under way, so release and cancel
 * both clear it. A found idiom keeps its capsule, fills target slots and leaves a fresh capsule
 * for the next gesture.
 */
#include "play/SelectedArea.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/Block.h"
#include "board/BoardGrid.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "frame/LevelControl.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "play/Box.h"
#include "play/BoxGroup.h"
#include "play/BoxSmallGroup.h"
#include "play/GameUI.h"
#include "play/LifeBreak.h"
#include "play/SelectColor.h"
#include "play/TargetManager.h"
#include "play/UserSelectWord.h"
#include "services/SoundManager.h"
#include "toolkit/ZebVector.h"

using platform::Vector3;

namespace {
// Half of the 45 degrees between neighbouring directions, so the sectors meet without gaps.
constexpr float kSnapDegrees = 22.5f;
// Runs are at most four cells: the first and three steps.
constexpr int kMaxSteps = 3;

bool Contains(const std::vector<Block*>& pList, const Block* pBlock) {
  return std::find(pList.begin(), pList.end(), pBlock) != pList.end();
}

UserSelectWord* Bubble(const Manager* pManager) {
  return pManager && pManager->mTargetManager ? pManager->mTargetManager->mUserSelectWord : nullptr;
}
}  // namespace

// The capsule's length is this height times its y scale. The fallback of 1 keeps the divisions by
// it valid when there is no capsule or no designed height.
float SelectedArea::AreaHeight() const {
  return mSelectColor && mSelectColor->mAreaSize.y > 0 ? mSelectColor->mAreaSize.y : 1.0f;
}

void SelectedArea::OnStart() {
  mSelectedList.clear();
  mDirectionList.clear();
  for (BoardGrid::Direction direction : BoardGrid::kTurningOrder) {
    const BoardGrid::Step step = BoardGrid::StepOf(direction);
    mDirectionList.push_back({static_cast<float>(step.mDx), static_cast<float>(step.mDy), 0});
  }
  // The colours must be filled in before GetColor picks one for the first capsule.
  InitColor();
  mSelectColor = SelectColor::Create(GetObject(), GetColor(), mManager);
}

void SelectedArea::OnUpdate() {
  // The timer runs only while the sound is blocked, so the interval counts from the last sound
  // played.
  if (mIsAblePlaySelectSound) return;
  mPlaySelectSoundTimeIndex += platform::Time::GetDeltaTime();
  if (mPlaySelectSoundTimeIndex >= kSelectSoundInterval) {
    mIsAblePlaySelectSound = true;
    mPlaySelectSoundTimeIndex = 0.0f;
  }
}

void SelectedArea::PlayerTouch(const Vector3& pUIVec, TouchState pState) {
  Manager* manager = GetManager();
  if (!manager) return;
  if (pState == TouchState::kPress || pState == TouchState::kDrag) {
    // A press beside the board starts nothing, so a finger that slides onto the board starts
    // at the first cell it enters.
    if (!mFirstBlock) {
      if (Block* block = manager->GetBlockByUIVec(pUIVec)) {
        mFirstBlock = block;
        mFirstTouchPoint = block->GetObject()->GetLocalPosition();
        if (mSelectColor) {
          if (mSelectColor->mArea) mSelectColor->mArea->SetLocalPosition(mFirstTouchPoint);
          if (mSelectColor->mRound01) mSelectColor->mRound01->SetLocalPosition(mFirstTouchPoint);
          mSelectColor->Show();
        }
      }
    }
    if (!mFirstBlock) return;
    // Measured from the first cell's centre, not from where the finger went down.
    Vector3 v = pUIVec - mFirstTouchPoint;
    // Only the distance in the board's plane may count towards the length.
    v.z = 0;
    UpdateAreaLengthAndAngle(v.Magnitude() / AreaHeight(), GetDirection(v));
    return;
  }

  // The release point itself is not used: the cells from the last press or drag report are judged.
  // A release without a first cell judges nothing.
  if (mFirstBlock) JudgeSelection(*manager);
  // The bubble keeps its text; it hides itself after its timeout.
  mSelectedList.clear();
}

void SelectedArea::JudgeSelection(Manager& pManager) {
  // Cleared before anything else, so that the early return below ends the gesture too.
  mFirstBlock = nullptr;
  TargetManager* targets = pManager.mTargetManager;
  if (!targets) {
    if (mSelectColor) mSelectColor->Hide();
    return;
  }
  LevelRound& round = targets->mRound;
  // The list starts at the first cell and runs outward, which is the order in which the round
  // reads the text.
  std::vector<BoardGrid::Cell> run;
  for (const Block* cell : mSelectedList) run.push_back({cell->mX, cell->mY});
  const VerifyType verdict = round.Judge(run);
  UserSelectWord* bubble = targets->mUserSelectWord;
  switch (verdict) {
    case VerifyType::kFalse:
    case VerifyType::kWrongRun:
      if (bubble) bubble->WordShake();
      // The round has already taken the life in Judge; what follows only shows the loss and lets
      // the HUD end a lost level.
      if (verdict == VerifyType::kWrongRun) {
        if (bubble) LifeBreak::Create(bubble->GetLifeBreakPoint(), &pManager);
        if (mGameUI) mGameUI->PlayerSelectWrongWord();
      }
      if (mSelectColor) mSelectColor->Hide();
      break;
    case VerifyType::kTrue:
      if (LevelControl* level = pManager.mLevel) {
        // Judge has just appended this idiom, so the last entry is the one released now. The win
        // test likewise relies on the count Judge has lowered.
        level->RecordIdiom(round.mFound.back());
        if (round.IsWon()) level->LoadGameOver(true);
      }
      KeepFoundIdiom(*targets);
      if (mGameUI) mGameUI->PlayerHaveFound();
      break;
    case VerifyType::kFound:
      if (mSelectColor) mSelectColor->Hide();
      break;
  }
}

// Needs the selected list still filled; PlayerTouch empties it only after the judgement returns.
// The old capsule must be fitted before the pointer moves on to the new one.
void SelectedArea::KeepFoundIdiom(TargetManager& pTargets) {
  // The capsule stays as the idiom's mark; the next selection gets a new one.
  AutoFixSelectColorScale();
  mSelectColor = SelectColor::Create(GetObject(), GetColor(), mManager);
  BoxSmallGroup* group = BoxSmallGroup::Create();
  for (Block* cell : mSelectedList) {
    Box* box = pTargets.mBoxGroup ? pTargets.mBoxGroup->GetBox() : nullptr;
    // The cell flies even when no slot is left for its character.
    cell->VerifyTrueAndFly();
    if (!box) continue;  // every slot is taken
    box->InitWord(cell->mWord);
    group->Add(box);
  }
  group->BeginExcute();
}

// Ends the gesture without a verdict, so no life is lost and no idiom is found. Without a gesture
// under way it does nothing.
void SelectedArea::CancelSelection() {
  if (!mFirstBlock) return;
  mFirstBlock = nullptr;
  mSelectedList.clear();
  if (mSelectColor) mSelectColor->Hide();
}

// The first direction within the snap angle wins, so a drag exactly between two goes to the one
// earlier in the list. If none matches, the run falls back to the positive x axis.
Vector3 SelectedArea::GetDirection(const Vector3& pPlayerDirection) const {
  for (const Vector3& direction : mDirectionList) {
    if (ZebVector::Angle(direction, pPlayerDirection) <= kSnapDegrees) return direction;
  }
  platform::Log::Error("没有检测到玩家的滑动方向");
  return {1, 0, 0};
}

std::int32_t SelectedArea::GetIntNum(float pFloat) {
  // Whatever the platform reports, the value is brought into range before it is converted:
  // infinities and values beyond 32 bits have no integer of their own.
  if (std::isnan(pFloat)) return 0;
  if (pFloat >= 2147483520.0f) return INT32_MAX;  // the largest float below 2^31
  if (pFloat <= -2147483648.0f) return INT32_MIN;
  auto whole = static_cast<std::int32_t>(pFloat);
  // A cell joins only after three quarters of the step to it: 1.7 gives 1 and 1.8 gives 2.
  if (pFloat - static_cast<float>(whole) >= 0.75f) whole += 1;
  return whole;
}

void SelectedArea::UpdateAreaLengthAndAngle(float pScaleY, const Vector3& pDirection) {
  Manager* manager = GetManager();
  if (!manager || !mFirstBlock) return;
  const float s = manager->mSizeDelta.x;
  const float height = AreaHeight();
  float scaleY = pScaleY;
  // Undoes the caller's division by the same height, giving the drag length in board units again.
  float length = height * pScaleY;
  // Less than a quarter cell counts as no drag.
  if (length < 0.25f * s) {
    length = 0.0f;
    scaleY = 0.0f;
  }
  Vector3 end = ZebVector::GetPointWhenAMoveCrossVec(mFirstTouchPoint, pDirection, length);
  // Diagonal steps are √2 cells long, while the drag length is the straight-line distance.
  std::int32_t steps = GetIntNum(length / (pDirection.Magnitude() * s));

  mSnapList.clear();
  AddToSnapList(mFirstBlock);
  const std::optional<BoardGrid::Direction> direction = BoardGrid::DirectionOf(
      {static_cast<int>(std::lround(pDirection.x)), static_cast<int>(std::lround(pDirection.y))});
  const BoardGrid& grid = manager->mGrid;
  // The run includes the first cell, hence one more than the steps, and may be shorter near the
  // edge.
  const std::vector<BoardGrid::Cell> run =
      direction ? grid.Run({mFirstBlock->mX, mFirstBlock->mY}, *direction, kMaxSteps + 1) : std::vector<BoardGrid::Cell>{};

  // The capsule never reaches past the fourth cell or the board's edge.
  const Block* farBlock = run.empty() ? nullptr : manager->BlockAt(run.back());
  // Without a far cell the distance becomes 0, so the capsule shrinks onto the first cell.
  const Vector3 farPoint = farBlock ? farBlock->GetObject()->GetLocalPosition() : mFirstTouchPoint;
  const float farDistance = Vector3::Distance(mFirstTouchPoint, farPoint);
  if (length > farDistance) {
    scaleY = farDistance / height;
    end = farPoint;
  }

  // Clamped before the conversion, because a negative count would become a huge unsigned one.
  const size_t n = static_cast<size_t>(std::clamp(steps, 0, kMaxSteps));
  // Index 0 is the first cell, already added above. The size check stops at the edge: 3 steps in a
  // run of 2 cells add just one.
  for (size_t k = 1; k <= n && k < run.size(); ++k) AddToSnapList(manager->BlockAt(run[k]));
  HandleBlockList();

  if (!mSelectColor) return;
  mSelectColor->mAreaScale.y = scaleY;
  if (mSelectColor->mArea) {
    // The body's up axis turns onto the drag direction.
    float degrees = ZebVector::GetAngleTwoPoint({0, 0, 0}, pDirection) - 90.0f;
    mSelectColor->mArea->SetLocalRotation(platform::Quaternion::FromZDegrees(degrees));
    mSelectColor->mArea->SetLocalScale(mSelectColor->mAreaScale);
  }
  if (mSelectColor->mRound02) mSelectColor->mRound02->SetLocalPosition(end);
}

void SelectedArea::AddToSnapList(Block* pBlock) {
  if (pBlock && !Contains(mSnapList, pBlock)) mSnapList.push_back(pBlock);
}

void SelectedArea::BlockAddList(Block* pBlock) {
  if (pBlock && !Contains(mSelectedList, pBlock)) mSelectedList.push_back(pBlock);
}

void SelectedArea::HandleBlockList() {
  UserSelectWord* bubble = Bubble(GetManager());
  // Walked backwards so that cells leave from the far end.
  for (size_t i = mSelectedList.size(); i-- > 0;) {
    if (Contains(mSnapList, mSelectedList[i])) continue;
    // Going backwards, an erase shifts only entries already checked, so the remaining indices stay
    // right.
    mSelectedList.erase(mSelectedList.begin() + static_cast<long>(i));
    if (bubble) bubble->ShowWord(mSelectedList);
  }
  // New cells are appended in run order. If A, D was selected and A, B, C is wanted, D has left
  // above and B and C now follow A.
  for (Block* cell : mSnapList) {
    if (Contains(mSelectedList, cell) || GameDefine::kGameState != GameState::kInGamePlay) continue;
    PlaySelectSound();
    BlockAddList(cell);
    cell->WordScale();
    if (bubble) bubble->ShowWord(mSelectedList);
  }
}

void SelectedArea::PlaySelectSound() {
  // When several cells join in one report, only the first can sound; OnUpdate lifts the block
  // after the interval.
  if (!mIsAblePlaySelectSound) return;
  mIsAblePlaySelectSound = false;
  SoundManager::GetIntance()->PlaySound(SoundType::Choose_Sound, false, 1.0f);
}

void SelectedArea::InitColor() {
  static constexpr int kTable[kColorNum][3] = {
      {0, 235, 216},  {213, 113, 255}, {255, 118, 131}, {255, 168, 0},   {98, 255, 150},
      {255, 234, 0},  {255, 80, 220},  {61, 184, 255},  {166, 239, 138}, {169, 125, 252},
  };
  for (int i = 0; i < kColorNum; ++i) {
    mColor[static_cast<size_t>(i)] = {kTable[i][0] / 255.0f, kTable[i][1] / 255.0f, kTable[i][2] / 255.0f, 1.0f};
  }
}

// Every call moves on to the next colour, so call it once per capsule. After the last colour the
// stored index equals kColorNum, and the next call starts again at 0.
platform::Color SelectedArea::GetColor() {
  std::int32_t i = mColorIndex;
  if (i < 0 || i >= kColorNum) i = 0;
  mColorIndex = i + 1;
  mUsedColor = mColor[static_cast<size_t>(i)];
  return mUsedColor;
}

// While dragging, the free end follows the finger and may stop between cells. This puts it on the
// last selected cell's centre: at a distance of 100 and a body height of 50 the scale becomes 2.
void SelectedArea::AutoFixSelectColorScale() {
  if (!mSelectColor || mSelectedList.empty()) return;
  const Vector3 last = mSelectedList.back()->GetObject()->GetLocalPosition();
  mSelectColor->mAreaScale.y = Vector3::Distance(last, mFirstTouchPoint) / AreaHeight();
  if (mSelectColor->mRound02) mSelectColor->mRound02->SetLocalPosition(last);
  if (mSelectColor->mArea) mSelectColor->mArea->SetLocalScale(mSelectColor->mAreaScale);
}
