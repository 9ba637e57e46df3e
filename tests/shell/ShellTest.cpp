#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "records/GameData.h"
#include "shell/ZebDlg.h"
#include "shell/ZebPullCurtain.h"
#include "support/ErrorLogGuard.h"
#include "support/TestGame.h"

namespace {
// A data directory holding the given stored values, as an earlier run would have left it.
std::filesystem::path DataDirWith(std::initializer_list<std::pair<const char*, int>> pValues) {
  // The caller must remove the directory: a TestGame deletes only a directory it made itself. The
  // stored values are closed before returning, so the game that follows opens them on its own.
  std::filesystem::path dir = MakeTempDir("idiom-hunt-shell");
  platform::Prefs::Open(dir);
  for (const auto& [key, value] : pValues) platform::Prefs::SetInt(key, value);
  platform::Prefs::Close();
  return dir;
}

platform::Object* OpenDialog(TestGame& pGame) { return pGame.Find("Canvas/ZebDlg(Clone)"); }

// Frames until the scene named pScene is loaded, at most pLimit.
int FramesUntilScene(TestGame& pGame, const std::string& pScene, int pLimit) {
  // Counting starts at 1 and the scene is checked after each step, so the result is the number of
  // steps taken. A scene that never comes gives -1, which fails the lower bound in both callers.
  for (int frame = 1; frame <= pLimit; ++frame) {
    pGame.Step();
    if (pGame.GetEngine().GetSceneName() == pScene) return frame;
  }
  return -1;
}
}  // namespace

TEST(ShellTest, DifficultyFadesToBlackThenPlaysItsRecordLevel) {
  std::filesystem::path dir = DataDirWith({{"kHardMaxLevelKey", 8}});
  TestGame game({.mDataDir = dir});
  ASSERT_TRUE(game.Started());
  game.Step(2);
  game.TapObject(game.Find("Canvas/Group/3"));
  EXPECT_EQ(GameDefine::kGameDifficulty, GameDifficulty::kHard);
  EXPECT_EQ(GameData::kCurrentLevel, 8);
  int frames = FramesUntilScene(game, "GameLayer", 120);
  // The fade to black takes about one second, 60 frames. The two steps spent inside TapObject come
  // before the count, hence the margin of three on either side.
  EXPECT_GE(frames, 57);
  EXPECT_LE(frames, 63);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
  std::filesystem::remove_all(dir);
}

// Another copy of the game on the same data directory raises the record while this one waits
// in the menu: the level that starts is the new record's.
TEST(ShellTest, TheMenuStartsAtARecordAnotherCopyStoredMeanwhile) {
  std::filesystem::path dir = DataDirWith({{"kHardMaxLevelKey", 8}});
  TestGame game({.mDataDir = dir});
  ASSERT_TRUE(game.Started());
  game.Step(30);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / platform::Prefs::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 15 WHERE key = 'kHardMaxLevelKey'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  game.Step(2);
  game.TapObject(game.Find("Canvas/Group/3"));
  EXPECT_EQ(GameData::kCurrentLevel, 15);
  ASSERT_GT(FramesUntilScene(game, "GameLayer", 120), 0);
  EXPECT_EQ(GameData::kCurrentLevel, 15);
  EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kHard), 15);
  std::filesystem::remove_all(dir);
}

// From the menu's fade to black to the level's fade in, every drawn frame is a step of the
// fades: the new scene's first frame is already under its curtain.
TEST(ShellTest, ASceneChangeShowsNoFrameOutsideItsFades) {
  TestGame game({.mWidth = 270, .mHeight = 480});
  ASSERT_TRUE(game.Started());
  game.StepSeconds(1.0f);
  float last = game.MeanBrightness();
  game.TapObject(game.Find("Canvas/Group/1"));
  // Both start from the lit menu. The first comparison spans three steps, the two of the tap and
  // one of the loop; later ones span one.
  float darkest = last, largestJump = 0;
  int framesInLevel = 0;
  // The loop follows the level for 45 frames, longer than its fade in of about 30. The cap of 200
  // ends it if the level never loads, and the count below then fails.
  for (int frame = 0; frame < 200 && framesInLevel < 45; ++frame) {
    game.Step();
    if (game.GetEngine().GetSceneName() == "GameLayer") ++framesInLevel;
    const float now = game.MeanBrightness();
    largestJump = std::max(largestJump, std::abs(now - last));
    darkest = std::min(darkest, now);
    last = now;
  }
  EXPECT_EQ(framesInLevel, 45);
  EXPECT_LT(darkest, 0.01f);  // the curtain is black
  // A frame drawn without its curtain would leap from near 0 to full brightness at once. Spread
  // evenly over 30 frames, even a change from black to white is only about 0.033 a frame.
  EXPECT_LT(largestJump, 0.08f);
}

TEST(ShellTest, CurtainReachesBlackWithTimeStoppedAndClearsInHalfTheTime) {
  TestGame game({.mScene = "GameLayer"});
  ASSERT_TRUE(game.Started());
  // The level's own fade-in curtain clears in about 30 frames.
  int clearing = 0;
  game.Step();
  while (game.Find("Canvas/ZebPullCurtain(Clone)") && clearing < 100) {
    game.Step();
    ++clearing;
  }
  EXPECT_GE(clearing, 28);
  EXPECT_LE(clearing, 32);

  GameLayer::pInstance->SetGameIsPause(true);  // the pause screen's way to the menu, time stopped
  ASSERT_EQ(platform::Time::GetTimeScale(), 0.0f);
  ZebPullCurtain::Create(true, nullptr, false, "Menu");
  int frames = FramesUntilScene(game, "Menu", 120);
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 62);
}

// A phone that draws ten frames a second sees the same second of fade, in fewer steps; a frame
// held far longer still shows the fade moving rather than jumping to black.
TEST(ShellTest, CurtainKeepsItsTimeOnSlowFrames) {
  TestGame game({.mScene = "GameLayer"});
  ASSERT_TRUE(game.Started());
  game.StepSeconds(1.0f);
  ASSERT_EQ(game.Find("Canvas/ZebPullCurtain(Clone)"), nullptr);
  GameLayer::pInstance->SetGameIsPause(true);  // the pause screen's way to the menu, time stopped
  ZebPullCurtain::Create(true, nullptr, false, "Menu");
  game.Step();
  platform::Image* cover = game.Find("Canvas/ZebPullCurtain(Clone)")->GetComponent<platform::Image>();
  const float before = cover->GetAlpha();
  game.GetEngine().Step(5.0f);
  EXPECT_NEAR(cover->GetAlpha() - before, 0.1f, 0.01f) << "one long frame moves the fade by its longest step";
  int frames = 0;
  while (game.GetEngine().GetSceneName() != "Menu" && frames < 30) {
    game.GetEngine().Step(0.1f);
    ++frames;
  }
  EXPECT_GE(frames, 8);
  EXPECT_LE(frames, 11);
}

TEST(ShellTest, DialogBoardScaleFollowsTheScreenShape) {
  struct Case {
    int mWidth, mHeight;
    float mScale;
  };
  // Height over width decides the scale, and not in one direction: 1.33 and 1.4 give 0.5, 1.55
  // gives 0.55, 1.6 and 1.78 give 0.5 again, 1.85 and 2.0 give 0.45.
  const Case cases[] = {{1080, 1512, 0.5f}, {1536, 2048, 0.5f},  {1080, 1674, 0.55f}, {1080, 1920, 0.5f},
                        {800, 1280, 0.5f},  {1080, 1998, 0.45f}, {1080, 2160, 0.45f}};
  for (const Case& c : cases) {
    platform::Screen::SetSize(c.mWidth, c.mHeight);
    EXPECT_FLOAT_EQ(ZebDlg::BaseScale(), c.mScale) << c.mWidth << "x" << c.mHeight;
  }
}

TEST(ShellTest, RatingPromptOpensOnTheFifthVisitUntilThePlayerAgrees) {
  std::filesystem::path dir = DataDirWith({{"EnterGameNumKey", 3}});
  {
    TestGame fourth({.mDataDir = dir, .mStoreLink = TestGame::kTestStoreLink});
    fourth.StepSeconds(1.0f);
    EXPECT_EQ(OpenDialog(fourth), nullptr);
  }
  {
    TestGame fifth({.mLanguage = "Korean", .mDataDir = dir, .mStoreLink = TestGame::kTestStoreLink});
    fifth.Step(29);
    EXPECT_EQ(OpenDialog(fifth), nullptr);
    fifth.Step(2);
    platform::Object* dialog = OpenDialog(fifth);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Find("Board/Text")->GetComponent<platform::Text>()->GetText(), "우리 게임이 마음에 들면, 좋은 리뷰를주세요");
    EXPECT_EQ(dialog->Find("Board/YesButton/Text")->GetComponent<platform::Text>()->GetText(), "OK");
    fifth.Step(20);  // the pop-in ends
    fifth.TapObject(dialog->Find("Board/YesButton"));
    EXPECT_EQ(platform::Prefs::GetInt("PlayersComment"), 888);
    fifth.Step();
    EXPECT_EQ(OpenDialog(fifth), nullptr);
    EXPECT_FALSE(GameDefine::kIsShowDlg);
  }
  {
    TestGame sixth({.mDataDir = dir, .mStoreLink = TestGame::kTestStoreLink});
    sixth.StepSeconds(1.0f);
    EXPECT_EQ(OpenDialog(sixth), nullptr);
  }
  std::filesystem::remove_all(dir);
}

TEST(ShellTest, ChoosingADifficultyWithinHalfASecondCancelsThePrompt) {
  std::filesystem::path dir = DataDirWith({{"EnterGameNumKey", 9}});
  TestGame game({.mDataDir = dir, .mStoreLink = TestGame::kTestStoreLink});
  game.Step(10);
  game.TapObject(game.Find("Canvas/Group/1"));
  game.Step(30);
  EXPECT_EQ(OpenDialog(game), nullptr);
  EXPECT_FALSE(GameDefine::kIsShowDlg);
  std::filesystem::remove_all(dir);
}

TEST(ShellTest, ChineseDialogButtonsAreTranslated) {
  std::filesystem::path dir = DataDirWith({{"EnterGameNumKey", 4}});
  TestGame game({.mLanguage = "ChineseTraditional", .mDataDir = dir, .mStoreLink = TestGame::kTestStoreLink});
  game.StepSeconds(0.6f);
  platform::Object* dialog = OpenDialog(game);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Find("Board/YesButton/Text")->GetComponent<platform::Text>()->GetText(), "好的");
  EXPECT_EQ(dialog->Find("Board/NoButton/Text")->GetComponent<platform::Text>()->GetText(), "不了");
  EXPECT_EQ(dialog->Find("Board/Title")->GetComponent<platform::Text>()->GetText(), "遊戲提示");
  std::filesystem::remove_all(dir);
}

// A level scene that is missing or damaged: choosing a difficulty names it in the log and the
// menu stays, lit and answering its buttons, instead of a curtain closed for ever.
TEST(ShellTest, ALevelSceneThatCannotBeLoadedLeavesTheMenuInPlace) {
  ErrorLogGuard::Expect("bad template Scenes/GameLayer");
  ErrorLogGuard::Expect("scene not found: GameLayer");
  const std::pair<const char*, const char*> cases[] = {{"missing", nullptr}, {"damaged", "{\"children\": ["}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::filesystem::path dir = MakeTempDir("idiom-hunt-no-level");
    const std::filesystem::path root = dir / "assets";
    std::filesystem::copy(IDIOM_HUNT_ASSETS, root, std::filesystem::copy_options::recursive);
    std::filesystem::remove(root / "Scenes/GameLayer.json");
    if (bytes) std::ofstream(root / "Scenes/GameLayer.json") << bytes;
    {
      TestGame game({.mWidth = 270, .mHeight = 480, .mResourceRoot = root});
      ASSERT_TRUE(game.Started());
      game.StepSeconds(1.0f);
      const float lit = game.MeanBrightness();
      game.TapObject(game.Find("Canvas/Group/1"));
      game.StepSeconds(2.0f);
      EXPECT_EQ(game.GetEngine().GetSceneName(), "Menu");
      EXPECT_EQ(game.mLog.Count("scene not found: GameLayer; staying in Menu"), 1);
      EXPECT_EQ(game.Find("Canvas/ZebPullCurtain(Clone)"), nullptr);
      EXPECT_NEAR(game.MeanBrightness(), lit, 0.02f);
      game.TapObject(game.Find("Canvas/Group/2"));
      EXPECT_EQ(game.mLog.Count("scene not found: GameLayer; staying in Menu"), 2) << "the buttons still answer";
    }
    std::filesystem::remove_all(dir);
  }
}
