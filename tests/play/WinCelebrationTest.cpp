/*
 * Wins a level by finding the words still needed, then follows the bursts and the capsule pulse
 * through the pause before the result screen. FindAll stops at the release that wins, so that
 * moment is time zero for the steps that follow. Capsules supplies the kept capsules, whose scales
 * are recorded at rest and compared during or after the pulse. The losing case ends the level
 * directly and expects neither the component nor a burst.
 */
#include "play/WinCelebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/BoardProbe.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Object.h"
#include "play/SelectColor.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "support/TestGame.h"

using platform::Object;
using platform::Vector3;

namespace {

class WinCelebrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mGame = std::make_unique<TestGame>(TestGame::Config{.mSeed = 5, .mPlayDifficulty = 1, .mPlayLevel = 3});
    ASSERT_TRUE(mGame->Started());
    mGame->Step(2);
  }

  Manager* Board() const { return GameLayer::pInstance->mManager; }

  // Finds every idiom still needed; returns at the release of the last, which wins.
  void FindAll() {
    TargetManager* targets = Board()->mTargetManager;
    // Asks for the next missing word on each pass, since each find changes the answer. The loop
    // ends when the number still to find reaches zero.
    while (targets->mTargetWordNum > 0) {
      auto placements = boardprobe::FindPlacements(*Board(), targets->GetNotFoundWord());
      ASSERT_FALSE(placements.empty());
      const std::vector<Block*>& cells = placements.front().mCells;
      mGame->Drag(cells.front()->GetObject()->GetLocalPosition(), cells.back()->GetObject()->GetLocalPosition(), 6);
      // Skipped after the last find: stepping here would use up part of the pause that the tests
      // want to watch from its start.
      if (targets->mTargetWordNum > 0) mGame->StepSeconds(0.7f);  // the slots pop
    }
    ASSERT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
  }

  // The kept capsules: shown ones under the selection.
  std::vector<SelectColor*> Capsules() const {
    // Keeps the child order, which the tests read as the order of finding. The hidden capsule
    // waiting for the next selection is left out, as it marks no word.
    std::vector<SelectColor*> out;
    Object* area = Board()->mSelectedArea->GetObject();
    for (int i = 0; i < area->GetChildCount(); ++i) {
      auto* capsule = area->GetChild(i)->GetComponent<SelectColor>();
      if (capsule && area->GetChild(i)->IsActiveSelf()) out.push_back(capsule);
    }
    return out;
  }
  int Bursts() const {
    int count = 0;
    Object* root = mGame->GetEngine().GetSceneRoot();
    // Looks at direct children of the scene root only, and leaves out bursts already marked
    // destroyed.
    for (int i = 0; i < root->GetChildCount(); ++i) {
      count += root->GetChild(i)->GetName() == "Particle_WinBurst" && !root->GetChild(i)->IsDestroyed();
    }
    return count;
  }

  std::unique_ptr<TestGame> mGame;
};

// The last find sets off bursts over the board, one after another at their own spots, and a
// pulse through the capsules in the order they were found. All of it is over, the capsules
// back at their own size, when the result screen opens 1.25 s after the find, as without it.
TEST_F(WinCelebrationTest, AWonLevelBurstsAndPulsesInsideItsPauseAndLeavesNothingBehind) {
  FindAll();
  ASSERT_NE(Board()->GetObject()->GetComponent<WinCelebration>(), nullptr);
  const std::vector<SelectColor*> capsules = Capsules();
  ASSERT_GE(capsules.size(), 6u);
  // The rest sizes of body and end cap, taken before the first step after the win, so the pulse
  // has not yet changed them.
  std::vector<Vector3> bodies, caps;
  for (SelectColor* c : capsules) {
    bodies.push_back(c->mArea->GetLocalScale());
    caps.push_back(c->mRound02->GetLocalScale());
  }

  std::vector<Vector3> spots;  // where bursts have shown
  bool screenshot = false;
  // Runs until the state leaves kGameWillOver. The limit of 120 frames ends the loop if the result
  // screen never opens.
  for (int frame = 0; frame < 120 && GameDefine::kGameState == GameState::kGameWillOver; ++frame) {
    mGame->Step();
    Object* root = mGame->GetEngine().GetSceneRoot();
    for (int i = 0; i < root->GetChildCount(); ++i) {
      Object* o = root->GetChild(i);
      if (o->GetName() != "Particle_WinBurst" || o->IsDestroyed()) continue;
      Vector3 at = o->GetWorldPosition();
      // A burst seen over many frames is stored once, because its position compares equal each
      // time. Two bursts on the same spot would also count as one, so the total below holds only
      // if the spots differ.
      if (std::none_of(spots.begin(), spots.end(), [&](const Vector3& s) { return s == at; })) spots.push_back(at);
    }
    // Taken when the third spot has appeared. If the screenshot fails, the flag stays false and
    // the next frame tries again while there are still three spots.
    if (!screenshot && spots.size() == 3) {
      screenshot = mGame->Screenshot(ShotPath("win_celebration.png").string());
    }
  }
  EXPECT_EQ(spots.size(), static_cast<size_t>(WinCelebration::kBurstCount));
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
  EXPECT_EQ(Bursts(), 0) << "the bursts are gone when the result screen opens";
  for (size_t i = 0; i < capsules.size(); ++i) {
    EXPECT_EQ(capsules[i]->mArea->GetLocalScale(), bodies[i]) << i;
    EXPECT_EQ(capsules[i]->mRound02->GetLocalScale(), caps[i]) << i;
  }
}

TEST_F(WinCelebrationTest, TheCapsulesSwellInTheOrderTheyWereFound) {
  FindAll();
  std::vector<SelectColor*> capsules = Capsules();
  const float firstRest = capsules.front()->mArea->GetLocalScale().x;
  const float lastRest = capsules.back()->mArea->GetLocalScale().x;
  // At 0.15 s the pulse has reached the first capsule, which must be over 1.2 times its rest
  // width, while the last is still at rest.
  mGame->StepSeconds(0.15f);
  EXPECT_GT(capsules.front()->mArea->GetLocalScale().x, firstRest * 1.2f) << "the first found swells first";
  EXPECT_FLOAT_EQ(capsules.back()->mArea->GetLocalScale().x, lastRest) << "the last waits its turn";
  EXPECT_FLOAT_EQ(capsules.front()->mArea->GetLocalScale().y, capsules.front()->mAreaScale.y) << "only wider";
  // Brings the time since the win to 0.15 + 0.45 = 0.6 s, when the last capsule must be wider than
  // at rest.
  mGame->StepSeconds(0.45f);
  EXPECT_GT(capsules.back()->mArea->GetLocalScale().x, lastRest);
}

// A lost level has no celebration.
TEST_F(WinCelebrationTest, ALostLevelIsNotCelebrated) {
  // Ends the level as lost without playing it. On a win the component is present at the release,
  // so 0.3 s is ample for it to show up here if it were wrongly added.
  GameLayer::pInstance->LoadGameOver(false);
  mGame->StepSeconds(0.3f);
  EXPECT_EQ(Board()->GetObject()->GetComponent<WinCelebration>(), nullptr);
  EXPECT_EQ(Bursts(), 0);
}

}  // namespace
