/*
 * Ends levels with a chosen result and playing time and checks the result screen: stars, text
 * lines, verdict picture, tap hint and buttons. ShowResult sets the time by hand and waits for the
 * finished screen, while the tests about the first frame and the entrance step the game
 * themselves. Each case builds its own TestGame, and statics such as level, difficulty and click
 * count are set after that and before the result is shown.
 */
#include "results/GameOver.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "records/GameData.h"
#include "support/TestGame.h"
#include "toolkit/ZebTipClick.h"

using platform::Object;

namespace {
// Ends the level after pSeconds of play and waits until the result screen is ready. The
// first result screen of a run shows the house advert; it is closed as a player would.
Object* ShowResult(TestGame& pGame, bool pIsWin, float pSeconds) {
  // The playing time is written over after one frame, so a level of several minutes needs no real
  // stepping.
  pGame.Step();
  GameLayer::pInstance->mGameTime = pSeconds;
  return pGame.ShowResult(pIsWin);
}

// A missing object or text component gives a string with the path in it, so a failed comparison
// names the path and no null pointer is followed.
std::string TextOf(Object* pRoot, const std::string& pPath) {
  Object* o = pRoot->Find(pPath);
  auto* text = o ? o->GetComponent<platform::Text>() : nullptr;
  return text ? text->GetText() : "<missing " + pPath + ">";
}

int FilledStars(Object* pBoard) {
  int n = 0;
  for (int i = 1; i <= 3; ++i) {
    // Each star is a yellow object over a grey one, and exactly one of the two may be switched on.
    bool filled = pBoard->Find("Star/Yellow0" + std::to_string(i))->IsActiveSelf();
    // A filled star hides the empty one under it.
    EXPECT_NE(filled, pBoard->Find("Star/Grey0" + std::to_string(i))->IsActiveSelf()) << i;
    n += filled ? 1 : 0;
  }
  return n;
}

// The hint counts only if it exists, hangs directly under this result screen and has its arrow
// switched on. A hint left hidden or placed elsewhere gives false.
bool HintOnResult(Object* pRoot) {
  ZebTipClick* tip = ZebTipClick::pInstance;
  return tip && tip->GetObject()->GetParent() == pRoot && tip->GetObject()->Find("ArrowRotate/ArrowMove")->IsActiveSelf();
}
}  // namespace

TEST(GameOverTest, StarsFollowThePlayingTimeAndALossEarnsNone) {
  struct Case {
    bool mIsWin;
    float mSeconds;
    int mStars;
  };
  // The limits belong to the lower rating: 119.9 s earns three stars and 120.0 s two, 239.5 s two
  // and 240.0 s one. The loss after 30 s would earn three by time alone, so its zero comes from
  // the result.
  for (const Case& c : {Case{true, 119.9f, 3}, Case{true, 120.0f, 2}, Case{true, 239.5f, 2}, Case{true, 240.0f, 1},
                        Case{false, 30.0f, 0}}) {
    TestGame game({.mScene = "GameLayer"});
    Object* root = ShowResult(game, c.mIsWin, c.mSeconds);
    ASSERT_NE(root, nullptr);
    Object* board = root->Find("Board");
    EXPECT_EQ(FilledStars(board), c.mStars) << c.mSeconds << (c.mIsWin ? " win" : " loss");
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
    // A win offers the next level, a loss a replay.
    EXPECT_EQ(board->Find("2")->IsActiveSelf(), !c.mIsWin);
    EXPECT_EQ(board->Find("3")->IsActiveSelf(), c.mIsWin);
    EXPECT_TRUE(board->Find("Word")->IsActiveSelf());
  }
}

// The screen is set up before its first frame is drawn: no stars of the template, no blank
// verdict.
TEST(GameOverTest, TheFirstFrameOfTheResultIsAlreadyFilledIn) {
  TestGame game({.mScene = "GameLayer"});
  game.Step();
  GameLayer::pInstance->mGameTime = 30.0f;
  GameLayer::pInstance->LoadGameOver(false);
  Object* root = nullptr;
  // Steps one frame at a time and stops at the frame where the screen first exists. ShowResult
  // would wait until the screen is ready and so miss that frame.
  for (int frame = 0; frame < 120 && !root; ++frame) {
    game.Step();
    root = game.Find("Prefab_GameOver(Clone)");
  }
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(FilledStars(root->Find("Board")), 0);
  EXPECT_EQ(TextOf(root, "Board/Score"), "积分 +0   总积分: 0");
  const platform::Sprite* word = root->Find("Board/Word")->GetComponent<platform::Image>()->GetSprite();
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->mPath, "GameRes/Sprite/GO_Lose_CN");
}

TEST(GameOverTest, ResultLinesAndVerdictFollowTheLanguage) {
  struct Case {
    std::string mLanguage;
    bool mIsWin;
    const char* mLevel;
    const char* mTime;
    const char* mScore;
    const char* mTitle;
    const char* mWord;
  };
  // Only simplified Chinese gets simplified text; the other languages use traditional. The picture
  // is chosen separately, so Japanese pairs traditional text with the English picture.
  const Case cases[] = {
      {"ChineseSimplified", true, "第 1 关", "用时 2 分 5 秒", "积分 +110   总积分: 110", "青铜骑士", "GO_Win_CN"},
      {"ChineseTraditional", true, "第 1 關", "用時 2 分 5 秒", "積分 +110   總積分: 110", "青銅騎士", "GO_Win_CTW"},
      {"English", true, "第 1 關", "用時 2 分 5 秒", "積分 +110   總積分: 110", "青銅騎士", "GO_Win_EN"},
      {"Japanese", false, "第 1 關", "用時 2 分 5 秒", "積分 +0   總積分: 0", "青銅騎士", "GO_Lose_EN"},
  };
  for (const Case& c : cases) {
    TestGame game({.mScene = "GameLayer", .mLanguage = c.mLanguage});
    // On medium a win at level 1 adds 110 points, while a loss adds 0.
    GameDefine::kGameDifficulty = GameDifficulty::kMedium;
    // The fraction is cut off and not rounded: 125.9 s becomes 125 s, which is 2 minutes and 5
    // seconds.
    Object* root = ShowResult(game, c.mIsWin, 125.9f);
    ASSERT_NE(root, nullptr) << c.mLanguage;
    EXPECT_EQ(TextOf(root, "Board/Level"), c.mLevel) << c.mLanguage;
    EXPECT_EQ(TextOf(root, "Board/Time"), c.mTime) << c.mLanguage;
    EXPECT_EQ(TextOf(root, "Board/Score"), c.mScore) << c.mLanguage;
    EXPECT_EQ(TextOf(root, "Board/Title"), c.mTitle) << c.mLanguage;
    const platform::Sprite* word = root->Find("Board/Word")->GetComponent<platform::Image>()->GetSprite();
    ASSERT_NE(word, nullptr) << c.mLanguage;
    EXPECT_EQ(word->mPath, std::string("GameRes/Sprite/") + c.mWord);
  }
}

TEST(GameOverTest, TapHintPointsAtTheTitleUntilThePanelHasBeenOpened) {
  struct Case {
    int mClickInfo;
    int mLevel;
    bool mShown;
  };
  // Both numbers matter. With no use yet, the hint is missing at levels 1 and 2 and shows at 3.
  // After four uses it shows at level 50 but not at 51, and after ten it is missing at level 3 and
  // at level 50.
  const Case cases[] = {{0, 1, false}, {0, 2, false}, {0, 3, true},   {4, 50, true},
                        {4, 51, false}, {10, 50, false}, {10, 3, false}, {9, 500, true}};
  for (const Case& c : cases) {
    TestGame game({.mScene = "GameLayer"});
    GameDefine::SetEncryNum("ClickInfo", c.mClickInfo);
    GameData::kCurrentLevel = c.mLevel;
    Object* root = ShowResult(game, true, 60.0f);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(HintOnResult(root), c.mShown) << "ClickInfo " << c.mClickInfo << ", level " << c.mLevel;
    // A hidden hint has no position worth checking.
    if (!c.mShown) continue;
    // At the title, in the screen's own coordinates.
    Object* board = root->Find("Board");
    platform::Vector3 title = root->Find("Board/Title")->GetLocalPosition();
    platform::Vector3 at = ZebTipClick::pInstance->GetObject()->GetLocalPosition();
    // The title lies inside the scaled board and the hint directly under the screen root, so the
    // title's offset is scaled and added to the board's position. A title at x = 100 in a board at
    // x = 20 with scale 0.5 puts the hint at 70.
    EXPECT_NEAR(at.x, board->GetLocalPosition().x + title.x * board->GetLocalScale().x, 1e-3f);
    EXPECT_NEAR(at.y, board->GetLocalPosition().y + title.y * board->GetLocalScale().y, 1e-3f);
  }
}

TEST(GameOverTest, InfoButtonCountsItsUseAndRemovesTheHint) {
  TestGame game({.mScene = "GameLayer"});
  // Level 3 with no earlier use is a case in which the hint shows, as the assertion below needs.
  GameData::kCurrentLevel = 3;
  Object* root = ShowResult(game, true, 60.0f);
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(HintOnResult(root));
  game.TapObject(root->Find("Board/InfoButton"));
  EXPECT_EQ(GameDefine::GetEncryNum("ClickInfo"), 1);
  EXPECT_FALSE(HintOnResult(root));
  // The tap hides the circle as well as the arrow, while the hint object itself stays alive.
  EXPECT_FALSE(ZebTipClick::pInstance->GetObject()->Find("Circle")->IsActiveSelf());
}

TEST(GameOverTest, ButtonsWaitForTheEntranceThenLeaveBehindTheCurtain) {
  struct Case {
    bool mIsWin;
    const char* mButton;
    const char* mScene;
    int mLevelAfter;
  };
  // Button 3 after a win moves from level 12 to 13, button 2 after a loss plays 12 again, and
  // button 1 goes to the menu with the level unchanged.
  for (const Case& c : {Case{true, "3", "GameLayer", 13}, Case{false, "2", "GameLayer", 12}, Case{true, "1", "Menu", 12}}) {
    TestGame game({.mScene = "GameLayer"});
    GameData::kCurrentLevel = 12;
    game.Step();
    GameLayer* level = GameLayer::pInstance;
    level->mGameTime = 50.0f;
    level->LoadGameOver(c.mIsWin);
    // 1.25 s is the pause before the result screen, and 0.3 s is part of its entrance.
    game.StepSeconds(1.25f + 0.3f);  // the board is still popping in
    Object* root = game.Find("Prefab_GameOver(Clone)");
    ASSERT_NE(root, nullptr);
    Object* button = root->Find(std::string("Board/") + c.mButton);
    // Calls the button directly, so the press is sure to reach it and only the entrance can hold
    // it back.
    button->GetComponent<platform::Button>()->Press();
    game.Step();
    EXPECT_EQ(game.Find("ZebPullCurtain(Clone)"), nullptr) << c.mButton << " acted during the entrance";
    EXPECT_EQ(GameData::kCurrentLevel, 12);

    game.StepSeconds(1.5f);
    // The house advert does not come up with each result screen, so it is closed only if it is
    // found.
    if (Object* close = game.Find("HouseAd/Creative/CloseButton")) game.TapObject(close);
    game.TapObject(button);
    game.TapObject(button);  // a double tap leaves only once
    // The level changes at the tap, before the curtain has closed. If the second tap also counted,
    // the winning case would read 14.
    EXPECT_EQ(GameData::kCurrentLevel, c.mLevelAfter) << c.mButton;
    EXPECT_NE(game.Find("ZebPullCurtain(Clone)"), nullptr);
    game.StepSeconds(1.2f);  // the curtain closes, then the scene loads
    EXPECT_EQ(game.GetEngine().GetSceneName(), c.mScene) << c.mButton;
    EXPECT_EQ(game.Find("Prefab_GameOver(Clone)"), nullptr) << c.mButton;
    // Checked again after the load, so loading the scene must not move the level on a second time.
    EXPECT_EQ(GameData::kCurrentLevel, c.mLevelAfter) << c.mButton;
    if (std::string(c.mScene) == "GameLayer") {
      EXPECT_NE(GameLayer::pInstance, nullptr);
      EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
      EXPECT_LT(GameLayer::pInstance->mGameTime, 1.0f);  // a fresh level
    }
  }
}
