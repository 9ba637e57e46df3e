/*
 * Compares the running game once per call with what the previous call saw, and keeps the first
 * broken rule as text. Check follows the game state and spots new levels, CheckScene examines the
 * loaded level, and CheckProgress predicts the records, score and title and compares them with the
 * game's own. Because each call measures change since the last, a skipped frame can hide a
 * transition or make a legal one look illegal. The first call only takes the starting values as
 * its baseline.
 */
#include "app/InvariantChecker.h"

#include <algorithm>
#include <set>

#include "play/BoardRules.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "frame/GameStateTable.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "play/GameUI.h"
#include "play/TargetManager.h"
#include "records/GameData.h"
#include "results/GameOver.h"

namespace {
// The checker's arrays count difficulties from 0 while the enum's values run from 1, so index 0 is
// difficulty 1.
GameDifficulty DifficultyOf(int pIndex) { return static_cast<GameDifficulty>(pIndex + 1); }

// The highest record the game shows: winning the last level stores one more, which reads as this.
constexpr std::int32_t kRecordCap = 1000000;
}  // namespace

InvariantChecker::InvariantChecker() = default;

// Seven thresholds divide eight titles, and a score equal to a threshold already earns the higher
// one: 999 gives index 0, 1000 gives index 1, and 500000 or more gives index 7.
std::string InvariantChecker::TitleOf(std::int64_t pScore, bool pSimplified) {
  static const std::int64_t kThresholds[] = {1000, 2000, 5000, 10000, 50000, 100000, 500000};
  static const char* const kSimplified[] = {"青铜骑士", "白银骑士", "黄金骑士", "铂金骑士",
                                            "钻石骑士", "至尊骑士", "王者骑士", "至尊王者"};
  static const char* const kTraditional[] = {"青銅騎士", "白銀騎士", "黃金騎士", "鉑金騎士",
                                             "鑽石騎士", "至尊騎士", "王者騎士", "至尊王者"};
  int i = 0;
  while (i < 7 && pScore >= kThresholds[i]) ++i;
  return pSimplified ? kSimplified[i] : kTraditional[i];
}

// Returns false so that a check can report and leave in one statement; later failures do not
// replace the first text.
bool InvariantChecker::Fail(std::string pWhat) {
  if (mViolation.empty()) mViolation = std::move(pWhat);
  return false;
}

bool InvariantChecker::Check() {
  const GameState now = GameDefine::kGameState;
  GameLayer* layer = GameLayer::pInstance;
  if (mFirst) {
    mFirst = false;
    mState = now;
    mOutsideChanges = platform::Prefs::GetOutsideChanges();
    // With the baseline read from the store itself, the first CheckProgress can find fault only
    // with the score or the title, unless the store changes in between.
    for (int d = 0; d < 3; ++d) mRecords[d] = GameData::GetPlayerMaxLevel(DifficultyOf(d));
    if (layer && layer->mManager) mScene = Manager::mWordEffectNum;
    if (!CheckProgress(false)) return false;
    // Progress goes first here because it fills mTitle, which CheckScene compares with the result
    // screen.
    return !(layer && layer->mManager) || CheckScene();
  }

  // A changed mWordEffectNum marks a new level, even where the state reads as play both before and
  // after.
  const bool newScene = layer && layer->mManager && Manager::mWordEffectNum != mScene;
  using Table = GameStateTable;
  if (newScene) {
    if (now != GameState::kInGamePlay) return Fail(std::string("a new level starts in ") + Table::Name(now) + ", not play");
    if (!Table::Allows(mState, now, true)) return Fail(std::string("a new level starts from ") + Table::Name(mState));
  } else if (now != mState && !Table::Allows(mState, now, false)) {
    return Fail(std::string("the game state went from ") + Table::Name(mState) + " to " + Table::Name(now));
  }
  if (now == GameState::kInMenu && layer) return Fail("the menu shows while a game scene is loaded");
  // Taken before mState is overwritten, so a level counts as decided on the one call that sees
  // play turn into kGameWillOver.
  const bool decidedNow = mState == GameState::kInGamePlay && now == GameState::kGameWillOver;
  mState = now;
  if (newScene) {
    ++mStarted;
    mScene = Manager::mWordEffectNum;
    mBoardChecked = false;
    // Within a level lives may only fall and found idioms only grow, so both limits start afresh
    // with each board.
    mLives = 10;
    mFound = 0;
  }
  if (layer && layer->mManager && !CheckScene()) return false;
  return CheckProgress(decidedNow);
}

bool InvariantChecker::CheckScene() {
  GameLayer* layer = GameLayer::pInstance;
  Manager* board = layer->mManager;
  TargetManager* targets = board->mTargetManager;
  // The HUD and the idioms' bookkeeping join the scene on its first frame.
  if (!targets || !layer->mGameUI) return true;
  const int difficulty = static_cast<int>(GameDefine::kGameDifficulty);
  if (!mBoardChecked) {
    mBoardChecked = true;
    std::vector<std::string> broken = BoardRules::Check(*board, 5 + difficulty, board->mFallbacks);
    if (!broken.empty())
      return Fail("board of level " + std::to_string(GameData::kCurrentLevel) + ": " + broken.front());
  }

  const int lives = layer->mGameUI->mLifeNum;
  if (lives < 0 || lives > 10) return Fail("lives are " + std::to_string(lives));
  if (lives > mLives) return Fail("lives came back from " + std::to_string(mLives) + " to " + std::to_string(lives));
  mLives = lives;

  const auto& found = targets->mFoundWordList;
  if (found.size() < mFound) return Fail("a found idiom was forgotten");
  mFound = found.size();
  if (std::set<std::u16string>(found.begin(), found.end()).size() != found.size()) return Fail("an idiom found twice");
  // At most nine idioms are needed: 12 targets with 4 found leave 5, while 6 targets with 6 found
  // leave 0.
  const int needed = static_cast<int>(std::min<std::size_t>(targets->mTargetWordList.size(), 9));
  const int left = std::max(0, needed - static_cast<int>(found.size()));
  if (targets->mTargetWordNum != left) {
    return Fail(std::to_string(targets->mTargetWordNum) + " idioms left to find, not " + std::to_string(left));
  }
  const GameState now = GameDefine::kGameState;
  // The state must have left play by the time the check sees the last life gone or the last needed
  // idiom found.
  if ((lives == 0 || left == 0) && now == GameState::kInGamePlay) return Fail("the level goes on once decided");
  if (now == GameState::kGameWillOver || now == GameState::kInGameOver) {
    if (layer->mIsWin && left != 0) return Fail("a level won with " + std::to_string(left) + " idioms left");
    if (!layer->mIsWin && lives != 0) return Fail("a level lost with " + std::to_string(lives) + " lives left");
  }
  if (now == GameState::kInGameOver && layer->mGameLayerCanvas) {
    if (GameOver* screen = layer->mGameLayerCanvas->GetComponentInChildren<GameOver>()) {
      platform::Object* title = screen->GetObject()->Find("Board/Title");
      auto* text = title ? title->GetComponent<platform::Text>() : nullptr;
      // After the first call, mTitle here still comes from the previous call's CheckProgress. An
      // empty text is passed over.
      if (text && !text->GetText().empty() && text->GetText() != mTitle) {
        return Fail("the result screen shows the title " + text->GetText() + ", the records earn " + mTitle);
      }
    }
  }
  return true;
}

bool InvariantChecker::CheckProgress(bool pDecidedNow) {
  std::array<std::int32_t, 3> expected = mRecords;
  if (pDecidedNow) {
    GameLayer* layer = GameLayer::pInstance;
    const int d = static_cast<int>(GameDefine::kGameDifficulty) - 1;
    // Rejected before d is used as an index into the three-element tallies.
    if (d < 0 || d > 2) return Fail("a level decided at difficulty " + std::to_string(d + 1));
    ++mDecided;
    if (layer->mIsWin) {
      ++mWon[d];
      // A win stores the level after it unless the record is already higher: winning level 7 turns
      // a record of 5 into 8 but leaves 12 alone.
      expected[d] = std::min(std::max(mRecords[d], GameData::kCurrentLevel + 1), kRecordCap);
    } else {
      ++mLost[d];
    }
  }
  // Another copy of the game on the same store may raise a record, never lower it.
  const long outside = platform::Prefs::GetOutsideChanges();
  const bool sharedStore = outside != mOutsideChanges;
  mOutsideChanges = outside;
  for (int d = 0; d < 3; ++d) {
    const std::int32_t record = GameData::GetPlayerMaxLevel(DifficultyOf(d));
    // Only a rise is accepted as the other copy's work; a lower record still fails below.
    if (sharedStore && record > expected[d]) expected[d] = record;
    if (record != expected[d]) {
      return Fail("the record of difficulty " + std::to_string(d + 1) + " is " + std::to_string(record) + ", not " +
                  std::to_string(expected[d]) +
                  (pDecidedNow ? " after level " + std::to_string(GameData::kCurrentLevel) : ""));
    }
  }
  mRecords = expected;
  // A record of 1 earns nothing, as it means no level won. Records 11, 6 and 2 make 1000 + 550 +
  // 120 = 1670 points.
  const std::int64_t score = 100LL * (mRecords[0] - 1) + 110LL * (mRecords[1] - 1) + 120LL * (mRecords[2] - 1);
  if (GameData::GetPlayerScore() != score) {
    return Fail("the total score is " + std::to_string(GameData::GetPlayerScore()) + ", the records make " +
                std::to_string(score));
  }
  mScore = score;
  mTitle = TitleOf(score, GameDefine::kLauguage == GameLauguage::kChineseSimplified);
  // The game's title lookup is held against the separate table in TitleOf, so a change to the
  // thresholds or titles must be made in both.
  if (GameData::GetTitleByScore(score) != mTitle) {
    return Fail("the title of " + std::to_string(score) + " points is " + GameData::GetTitleByScore(score) + ", not " +
                mTitle);
  }
  return true;
}
