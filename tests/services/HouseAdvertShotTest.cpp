#include <gtest/gtest.h>

#include "level/GameLayer.h"
#include "platform/Object.h"
#include "support/TestGame.h"

// The first result screen of a run shows the house advert, loaded while the level was played,
// over the result board.
TEST(HouseAdvertShotTest, TheAdvertComesOverTheFirstResultScreen) {
  TestGame game({.mScene = "GameLayer"});
  ASSERT_TRUE(game.Started());
  game.StepSeconds(2.0f);
  GameLayer::pInstance->LoadGameOver(true);
  game.StepSeconds(4.0f);
  EXPECT_NE(game.Find("HouseAd"), nullptr);
  EXPECT_TRUE(game.Screenshot(ShotPath("house_advert_over_result.png").string()));
}
