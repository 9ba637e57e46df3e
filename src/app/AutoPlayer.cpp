/*
 * A bot that plays the game through touches alone. When its plan of touches has run out, it looks
 * at what is on screen, chooses one action and queues it with a wait; until that is used up, it
 * decides nothing new. Things that lie over the game come first: an advert, a curtain, a dialog;
 * then the menu, or the play, pause or result screen. Choices are drawn from a seeded generator,
 * and a tally counts what was pressed.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <string>

#include "board/Block.h"
#include "board/BoardGrid.h"
#include "play/BoardRules.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "play/TargetManager.h"
#include "results/GameOver.h"
#include "results/GamePause.h"
#include "shell/ZebDlg.h"
#include "shell/ZebPullCurtain.h"

using platform::Object;

// The generator's start depends on pSeed alone, and since XOR with a constant is reversible,
// different seeds stay different.
AutoPlayer::AutoPlayer(platform::Engine& pEngine, std::uint64_t pSeed)
    : mEngine(pEngine), mRandom(pSeed ^ 0x9e3779b97f4a7c15ULL) {}

// Meant to run once ahead of each frame. Every path through Decide adds a tap, a drag or a wait,
// so there is something to queue afterwards.
void AutoPlayer::BeforeFrame() {
  if (mPlan.IsEmpty()) Decide();
  mPlan.QueueFrame();
}

// The screen point is taken now, not when the touch is played; the wait gives the game time to
// react before the next decision.
void AutoPlayer::TapObject(const Object* pObject, int pWaitAfter) {
  mPlan.Tap(TouchPlan::ScreenPointOf(pObject));
  mPlan.Wait(pWaitAfter);
}

void AutoPlayer::Decide() {
  // May be null. The advert is looked up from the engine rather than under the canvas, so it can
  // be closed even then, and the null test follows it.
  Object* canvas = mEngine.FindObject("Canvas");
  // An advert over the result screen is closed with its own button.
  if (Object* close = mEngine.FindPath("HouseAd/Creative/CloseButton"); close && close->IsActiveInHierarchy()) {
    TapObject(close, 6);
    ++mTally.mAdverts;
    return;
  }
  if (!canvas) {
    mPlan.Wait(1);
    return;
  }
  // A curtain covers the screen while a scene changes: wait for it like a player.
  if (canvas->GetComponentInChildren<ZebPullCurtain>()) {
    mPlan.Wait(2);
    return;
  }
  if (GameDefine::kIsShowDlg) {
    if (ZebDlg* dialog = canvas->GetComponentInChildren<ZebDlg>()) {
      Object* button = dialog->GetObject()->Find(Chance(0.5) ? "Board/YesButton" : "Board/NoButton");
      // A dialog without an active No button is answered with Yes.
      if (!button || !button->IsActiveInHierarchy()) button = dialog->GetObject()->Find("Board/YesButton");
      if (button) {
        TapObject(button, 10);
        ++mTally.mDialogs;
        return;
      }
    }
    // The flag is set but there is no dialog or button to press yet, so look again a little later.
    mPlan.Wait(5);
    return;
  }
  GameLayer* layer = GameLayer::pInstance;
  if (!layer) {
    InMenu(canvas);
    return;
  }
  switch (GameDefine::kGameState) {
    case GameState::kInGamePlay: InPlay(); return;
    case GameState::kInGamePause: InPause(canvas); return;
    case GameState::kInGameOver: InResult(canvas, layer); return;
    default: mPlan.Wait(5); return;
  }
}

void AutoPlayer::InPause(Object* pCanvas) {
  GamePause* screen = pCanvas->GetComponentInChildren<GamePause>();
  // Continue mostly; now and then restart the level or leave for the menu.
  const int choice = Chance(0.8) ? 1 : 2 + Pick(2);
  // The buttons are named by number: 1 continues, 2 restarts and 3 leaves for the menu.
  Object* button = screen ? screen->GetObject()->Find(std::to_string(choice)) : nullptr;
  if (button) {
    TapObject(button, 10);
    if (choice == 2) ++mTally.mRestarts;
    if (choice == 3) ++mTally.mMenus;
  } else {
    mPlan.Wait(5);
  }
}

void AutoPlayer::InResult(Object* pCanvas, const GameLayer* pLayer) {
  GameOver* screen = pCanvas->GetComponentInChildren<GameOver>();
  if (!screen) {
    mPlan.Wait(5);
    return;
  }
  // Menu, or on: the next level after a win, the same level again after a loss. Presses
  // before the buttons come alive do nothing, so the player presses again.
  if (mResultChoice < 0) mResultChoice = Chance(0.25) ? 1 : pLayer->mIsWin ? 3 : 2;
  // The choice is kept until a new board begins, so repeated presses go to the same button.
  if (Object* button = screen->GetObject()->Find("Board/" + std::to_string(mResultChoice))) {
    TapObject(button, 6);
    // Counts a choice once, however many presses it takes.
    if (mResultChoice != mPressedChoice) {
      mPressedChoice = mResultChoice;
      ++(mResultChoice == 1 ? mTally.mMenus : mResultChoice == 2 ? mTally.mReplays : mTally.mNext);
    }
  } else {
    mPlan.Wait(5);
  }
}

void AutoPlayer::InMenu(Object* pCanvas) {
  Object* sound = pCanvas->Find("Group/SoundButton");
  // Chance comes last, so a random number is drawn only when the button can be pressed.
  if (sound && sound->IsActiveInHierarchy() && Chance(0.1)) {
    TapObject(sound, 3);
    ++mTally.mSoundToggles;
    return;
  }
  if (Object* button = pCanvas->Find("Group/" + std::to_string(1 + Pick(3)))) {
    TapObject(button, 10);
  } else {
    mPlan.Wait(5);
  }
}

void AutoPlayer::InPlay() {
  GameLayer* layer = GameLayer::pInstance;
  Manager* board = layer->mManager;
  // Touches are planned only while the board is idle.
  if (!board || !board->mTargetManager || board->mWordGameState != WordGameState::kIdle) {
    mPlan.Wait(2);
    return;
  }
  // A changed number is taken as a new board: its whims are drawn afresh and the last result
  // choice is forgotten.
  if (Manager::mWordEffectNum != mScene) {
    mScene = Manager::mWordEffectNum;
    mLose = Chance(0.15);
    mHint = Chance(0.2);
    mPause = Chance(0.1);
    mResultChoice = -1;
    mPressedChoice = -1;
  }
  Object* hud = layer->mGameLayerCanvas ? layer->mGameLayerCanvas->Find("GameUI") : nullptr;
  if (mPause && hud) {
    // Cleared before the button is sought, so there is one attempt per board; the hint below works
    // alike.
    mPause = false;
    if (Object* pause = hud->Find("PauseButton")) {
      TapObject(pause, 6);
      ++mTally.mPauses;
      return;
    }
  }
  if (mHint && hud) {
    mHint = false;
    if (Object* hint = hud->Find("Hint"); hint && hint->IsActiveInHierarchy()) {
      TapObject(hint, 20);
      ++mTally.mHints;
      return;
    }
  }
  // mLose stays set for the whole board, so wrong runs go on until the board ends. If none is
  // found, a right word is played instead.
  if (mLose && DragWrongRun()) return;
  const TargetManager& targets = *board->mTargetManager;
  for (const std::u16string& word : targets.mTargetWordList) {
    if (std::find(targets.mFoundWordList.begin(), targets.mFoundWordList.end(), word) != targets.mFoundWordList.end()) {
      continue;
    }
    auto placements = BoardRules::FindPlacements(*board, word);
    if (placements.empty()) continue;
    const auto& cells = placements.front().mCells;
    // The first placement of the first word not yet found is dragged from its first cell to its
    // last.
    mPlan.DragOver(cells.front()->GetObject(), cells.back()->GetObject(), 4);
    mPlan.Wait(2);
    return;
  }
  mPlan.Wait(5);
}

// A straight run of four cells that spells no idiom, either way: a life lost.
bool AutoPlayer::DragWrongRun() {
  Manager* board = GameLayer::pInstance->mManager;
  const TargetManager& targets = *board->mTargetManager;
  // The limit keeps a board with hardly any wrong run from holding up the frame.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const BoardGrid& grid = board->mGrid;
    const int x = Pick(grid.Side()), y = Pick(grid.Side());
    const std::vector<BoardGrid::Cell> run = grid.Run({x, y}, BoardGrid::kTurningOrder[Pick(8)], 4);
    if (run.size() != 4) continue;
    std::u16string word = grid.TextOf(run);
    std::u16string reversed(word.rbegin(), word.rend());
    // Both directions are tested, because a run that spells an idiom backwards would not do as a
    // wrong one.
    if (targets.IsTargetWord(word) || targets.IsTargetWord(reversed)) continue;
    mPlan.DragOver(board->BlockAt(run.front())->GetObject(), board->BlockAt(run.back())->GetObject(), 4);
    mPlan.Wait(2);
    ++mTally.mWrongRuns;
    return true;
  }
  return false;
}
