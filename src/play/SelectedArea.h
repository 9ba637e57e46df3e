#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "toolkit/A_Touch.h"

class Block;
class GameUI;
class Manager;
class SelectColor;
class TargetManager;

// The selection gesture on the board: a straight run of one to four cells from the cell first
// touched, snapped to one of eight directions. It keeps the selected cells in order, pops and
// sounds each joining cell, drives the capsule and the bubble, and on release has the word
// judged by the level's round and shows the verdict (slots for a new idiom, a broken heart for a
// wrong four-cell run).
// Points are canvas units in the board's space, where the cells lie.
class SelectedArea : public platform::Component {
 public:
  SelectedArea() = default;
  // pManager: the board the selection runs on.
  explicit SelectedArea(Manager* pManager) : mManager(pManager) {}

  static constexpr int kColorNum = 10;
  // The selection sound starts at most once in this many seconds.
  static constexpr float kSelectSoundInterval = 0.085f;

  // A touch report at a canvas point: 1 press, 2 drag, anything else release.
  void PlayerTouch(const platform::Vector3& pUIVec, TouchState pState);
  // The first entry of mDirectionList within 22.5 degrees of the drag (the table order breaks
  // ties); right when none is, which only rounding at a border can cause.
  platform::Vector3 GetDirection(const platform::Vector3& pPlayerDirection) const;
  // Works out the run for a drag of pScaleY body heights along pDirection and lays the capsule.
  void UpdateAreaLengthAndAngle(float pScaleY, const platform::Vector3& pDirection);
  // The integer part, plus one from a fraction of 0.75 on: a cell joins three quarters of the
  // way to its centre.
  static std::int32_t GetIntNum(float pFloat);
  void AddToSnapList(Block* pBlock);
  void BlockAddList(Block* pBlock);
  // Brings mSelectedList in line with mSnapList: cells that left go far end first, cells that
  // joined come near end first, each with a pop and, throttled, the selection sound.
  void HandleBlockList();
  void PlaySelectSound();
  void InitColor();
  // The next colour of the table, round and round.
  platform::Color GetColor();
  // Fits the capsule exactly from the first to the last selected cell.
  void AutoFixSelectColorScale();
  // Ends a gesture without a verdict, as when its release comes while the game is paused.
  void CancelSelection();

  void OnStart() override;
  void OnUpdate() override;
  // It counts down the pause between two selection sounds.
  bool WantsGameFrames() const override { return !mIsAblePlaySelectSound; }

  std::vector<Block*> mSelectedList;
  std::vector<platform::Vector3> mDirectionList;
  platform::Vector3 mFirstTouchPoint;  // the first cell's centre, not the finger's point
  Block* mFirstBlock = nullptr;        // null while no selection is in progress
  SelectColor* mSelectColor = nullptr;
  std::int32_t mColorIndex = 0;
  std::array<platform::Color, kColorNum> mColor{};
  platform::Color mUsedColor = platform::Color::White();
  std::vector<Block*> mSnapList;  // the cells the drag covers, first cell first
  float mPlaySelectSoundTimeIndex = 0.0f;
  bool mIsAblePlaySelectSound = true;
  Manager* mManager = nullptr;
  // The HUD, told of every verdict; the level hands it over once it has made it, after the board.
  GameUI* mGameUI = nullptr;

 private:
  Manager* GetManager() const { return mManager; }
  // Has the round judge the run just released and shows its verdict: the shake, the broken
  // heart and the lives, or the kept capsule and the slots; the level keeps a new idiom and
  // ends when the round is won.
  void JudgeSelection(Manager& pManager);
  // Keeps the capsule of a new idiom as its mark and sends its characters to the slots.
  void KeepFoundIdiom(TargetManager& pTargets);
  // The capsule body's designed height, which drag lengths are measured in.
  float AreaHeight() const;
};
