// The back key (Escape, a phone's back key, the browser's back gesture) through the whole game:
// each press goes to the screen on top.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/IdiomPinyin.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Application.h"
#include "platform/BackKey.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "play/GameUI.h"
#include "results/ResultIdiomPage.h"
#include "shell/IdiomBookUI.h"
#include "support/TestGame.h"

using platform::Object;

namespace {

// One press and release of the back key, as the backends report it, and a frame after.
void Back(TestGame& pGame) {
  platform::Input::QueueKey(platform::KeyCode::kEscape, true);
  pGame.Step();
  platform::Input::QueueKey(platform::KeyCode::kEscape, false);
  pGame.Step(2);
}

Object* PauseScreen(TestGame& pGame) { return pGame.Find("Prefab_GamePause(Clone)"); }
Object* Dialog(TestGame& pGame) { return pGame.Find("Canvas/ZebDlg(Clone)"); }

void Shot(TestGame& pGame, const std::string& pName) { EXPECT_TRUE(pGame.Screenshot(ShotPath(pName).string())); }

}  // namespace

// In play back pauses; on the pause screen it continues, as often as the player likes.
TEST(BackKeyTest, InALevelBackPausesAndOnThePauseScreenItContinues) {
  // The README's pictures are of a 360 x 640 phone.
  TestGame game({.mScene = "GameLayer", .mSeed = 5, .mWidth = 360, .mHeight = 640});
  game.StepSeconds(1.5f);
  Shot(game, "back_level.png");
  for (int round = 0; round < 2; ++round) {
    Back(game);
    ASSERT_NE(PauseScreen(game), nullptr) << round;
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
    game.StepSeconds(0.6f);
    if (round == 0) Shot(game, "back_pause.png");
    Back(game);
    EXPECT_EQ(PauseScreen(game), nullptr) << round;
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
  }
  game.StepSeconds(0.3f);
  Shot(game, "back_continued.png");
  EXPECT_FALSE(platform::Application::IsQuitRequested());

  // Once the level is decided, back neither pauses nor quits; on the result screen it closes
  // the player's records and turns the idiom page back, and does nothing more.
  GameLayer::pInstance->LoadGameOver(true);
  game.Step();
  Back(game);
  EXPECT_EQ(PauseScreen(game), nullptr);
  EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
  Object* result = game.ShowResult(true);
  ASSERT_NE(result, nullptr);
  game.TapObject(result->Find("Board/InfoButton"));
  Object* info = game.Find("Prefab_PlayerInfo(Clone)");
  ASSERT_TRUE(info && info->IsActiveSelf());
  Back(game);
  EXPECT_FALSE(info->IsActiveSelf());
  auto* page = result->GetComponent<ResultIdiomPage>();
  game.TapObject(result->Find("Board/IdiomsButton"));
  ASSERT_TRUE(page->IsShowingIdioms());
  Back(game);
  EXPECT_FALSE(page->IsShowingIdioms());
  Back(game);
  EXPECT_FALSE(info->IsActiveSelf());
  EXPECT_NE(game.Find("Prefab_GameOver(Clone)"), nullptr);
  EXPECT_FALSE(platform::Application::IsQuitRequested());
}

// A dialog, the house advert and the book each close on back before anything under them, and
// the menu quits only when nothing is over it.
TEST(BackKeyTest, BackClosesWhatIsOnTopAndQuitsOnlyFromTheMenuItself) {
  struct Case {
    const char* mName;
    const char* mTop;  // the screen the press goes to
    TestGame::Config mConfig;
    std::function<Object*(TestGame&)> mOpen;  // returns what back should close
  };
  const Case cases[] = {
      {"the no-network notice", "dialog", {.mScene = "GameLayer", .mNetwork = "offline", .mAdverts = "house"},
       [](TestGame& g) {
         g.StepSeconds(1.5f);
         return Dialog(g);
       }},
      {"the house advert", "advert", {.mScene = "GameLayer", .mAdverts = "house"},
       [](TestGame& g) {
         g.StepSeconds(1.5f);
         GameLayer::pInstance->LoadGameOver(true);
         g.StepSeconds(2.5f);
         return g.Find("HouseAd");
       }},
      {"the rating prompt", "dialog", {.mStoreLink = TestGame::kTestStoreLink},
       [](TestGame& g) {
         platform::Prefs::SetInt("EnterGameNumKey", 4);
         g.GetEngine().LoadScene("Menu");
         g.StepSeconds(1.2f);
         return Dialog(g);
       }},
      {"the book", "book", {.mWidth = 360, .mHeight = 640},
       [](TestGame& g) {
         for (int i = 0; i < 12; ++i)
           platform::Prefs::AddFoundWord(IdiomPinyin::At(i * 700).mSimplifiedUtf8, 1 + i % 3, 1000LL * i);
         g.StepSeconds(0.5f);
         g.TapObject(g.Find("Canvas/Group/BookButton"));
         g.StepSeconds(0.5f);
         Shot(g, "back_book.png");
         return IdiomBookUI::GetInstance() ? IdiomBookUI::GetInstance()->GetObject() : nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mName);
    TestGame game(c.mConfig);
    Object* open = c.mOpen(game);
    ASSERT_NE(open, nullptr);
    const std::string name = open->GetName();
    const GameState state = GameDefine::kGameState;
    EXPECT_EQ(platform::BackKey::Top(), c.mTop);
    Back(game);
    EXPECT_EQ(game.Find(name), nullptr);
    EXPECT_EQ(PauseScreen(game), nullptr);
    EXPECT_FALSE(platform::Application::IsQuitRequested());
    if (state == GameState::kInGamePause) {
      EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
    }
    if (c.mConfig.mStoreLink) {
      EXPECT_NE(platform::Prefs::GetInt("PlayersComment"), 888);  // back declines
    }
    if (std::string(c.mTop) == "book") {
      game.StepSeconds(0.3f);
      Shot(game, "back_book_closed.png");
    }
  }

  // The menu with nothing over it quits (what the browser's page turns into leaving it).
  TestGame game;
  game.StepSeconds(0.5f);
  Back(game);
  EXPECT_EQ(platform::Application::IsQuitRequested(), !GameDefine::kIOS);
}

// While the curtain closes over a screen on its way out, back waits: continuing a level that
// the menu button is leaving would start its clock under the curtain. The curtain that opens
// on a level leaves the key to it.
TEST(BackKeyTest, BackWaitsWhileTheCurtainCloses) {
  TestGame game({.mScene = "GameLayer"});
  game.Step(2);
  ASSERT_NE(game.Find("ZebPullCurtain(Clone)"), nullptr);
  Back(game);
  EXPECT_NE(PauseScreen(game), nullptr);
  Back(game);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
  game.StepSeconds(1.5f);
  Back(game);
  Object* pause = PauseScreen(game);
  ASSERT_NE(pause, nullptr);
  game.StepSeconds(0.6f);
  game.TapObject(pause->Find("3"));  // the menu
  Back(game);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
  game.StepSeconds(2.0f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInMenu);
  EXPECT_FALSE(platform::Application::IsQuitRequested());
}
