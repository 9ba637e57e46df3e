/*
 * Drives a running level into its pause screen and checks what the three buttons leave behind.
 * Pause() asks the HUD for the screen and hands back its root object, under which the buttons are
 * found by the names 1, 2 and 3. Both tests watch the same shared state: the game state, the time
 * scale and the level clock. Resuming must give back the same level with its clock unmoved, while
 * leaving keeps time stopped until the next scene is up.
 */
#include "results/GamePause.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "play/GameUI.h"
#include "records/GameData.h"
#include "support/TestGame.h"

using platform::Object;
using platform::Time;

namespace {
// Pauses the level through the HUD, as its pause button does, and returns the pause screen.
Object* Pause(TestGame& pGame) {
  GameLayer::pInstance->mGameUI->PauseGame();
  // The screen is looked up one frame after the request; a null result is left for the caller to
  // assert.
  pGame.Step();
  return pGame.Find("Prefab_GamePause(Clone)");
}
}  // namespace

TEST(GamePauseTest, ContinueResumesTheLevelWithTheClockStoppedWhilePaused) {
  TestGame game({.mScene = "GameLayer"});
  game.StepSeconds(2.0f);
  ASSERT_NE(GameLayer::pInstance->mGameUI, nullptr);
  Object* screen = Pause(game);
  ASSERT_NE(screen, nullptr);
  float before = GameLayer::pInstance->mGameTime;
  EXPECT_NEAR(before, 2.0f, 0.1f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
  for (int n = 1; n <= 3; ++n) {
    const platform::Sprite* caption =
        screen->Find(std::to_string(n) + "/Image")->GetComponent<platform::Image>()->GetSprite();
    ASSERT_NE(caption, nullptr) << n;
    EXPECT_EQ(caption->mPath, "GameRes/Sprite/P_Word0" + std::to_string(n) + "_CN");
  }

  game.StepSeconds(3.0f);
  // Three seconds of frames have passed, so an exact match shows that the clock stood still rather
  // than slowed down.
  EXPECT_FLOAT_EQ(GameLayer::pInstance->mGameTime, before);
  Object* resume = screen->Find("1");
  game.TapObject(resume);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
  EXPECT_EQ(Time::GetTimeScale(), 1.0f);
  EXPECT_EQ(game.Find("Prefab_GamePause(Clone)"), nullptr);
  game.StepSeconds(1.0f);
  EXPECT_NEAR(GameLayer::pInstance->mGameTime, before + 1.0f, 0.1f);
}

TEST(GamePauseTest, RestartAndMenuLeaveThePausedLevelBehindTheCurtain) {
  struct Case {
    const char* mButton;
    const char* mScene;
    GameState mState;
  };
  for (const Case& c : {Case{"2", "GameLayer", GameState::kInGamePlay}, Case{"3", "Menu", GameState::kInMenu}}) {
    TestGame game({.mScene = "GameLayer"});
    // Level 7 makes a stray change visible: after either button the chosen level must still be 7
    // and the record still 1, so quitting does not count as a win.
    GameData::kCurrentLevel = 7;
    game.StepSeconds(1.5f);
    Object* screen = Pause(game);
    ASSERT_NE(screen, nullptr);
    // This pointer is read only before the next scene loads, because the level belongs to the
    // scene being left.
    GameLayer* paused = GameLayer::pInstance;
    float clock = paused->mGameTime;
    Object* button = screen->Find(c.mButton);
    game.TapObject(button);
    // Time stands still, yet the button bounces and the curtain closes.
    game.StepSeconds(0.2f);
    EXPECT_NE(button->GetLocalScale(), GameDefine::kScaleOne) << c.mButton;
    EXPECT_EQ(Time::GetTimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(paused->mGameTime, clock);
    EXPECT_NE(game.Find("Prefab_GamePause(Clone)"), nullptr);
    game.StepSeconds(1.0f);
    EXPECT_EQ(game.GetEngine().GetSceneName(), c.mScene) << c.mButton;
    EXPECT_EQ(GameDefine::kGameState, c.mState) << c.mButton;
    EXPECT_EQ(Time::GetTimeScale(), 1.0f) << c.mButton;
    EXPECT_EQ(game.Find("Prefab_GamePause(Clone)"), nullptr);
    EXPECT_EQ(GameData::kCurrentLevel, 7);
    EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kSimply), 1);
  }
}
