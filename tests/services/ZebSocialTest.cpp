/*
 * Follows the leaderboard from sign-in through score reports to its screen, using the log, the
 * login state and the stored scores as evidence. The tests split by build: where GameDefine::kIOS
 * is off there is no service and each call must do nothing, and where it is on the
 * ZebSocialServiceTest group runs instead. Sign-in takes time, so tests step 0.6 s before relying
 * on it. Scores reported before it completes are dropped, which is why some tests load the menu or
 * a level again afterwards.
 */
#include "services/ZebSocial.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/desktop/LeaderboardScreen.h"
#include "platform/desktop/LocalLeaderboards.h"
#include "platform/Object.h"
#include "platform/sdl/PixelImage.h"
#include "records/GameData.h"
#include "support/TestGame.h"

using platform::LeaderboardService;
using platform::LocalLeaderboards;
using platform::LogLevel;
using platform::Object;

namespace {
// Accepts lines of every level, because the reports it is used to find are logged as debug lines.
int LineOf(const TestGame& pGame, const std::string& pText) {
  const auto& lines = pGame.mLog.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].mText.find(pText) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

int Mentions(const TestGame& pGame, const std::string& pText) {
  int n = 0;
  for (const auto& line : pGame.mLog.Lines()) n += line.mText.find(pText) != std::string::npos;
  return n;
}

Object* LeaderboardButton(TestGame& pGame) { return pGame.Find("Canvas/Group/GameCenterButton"); }

// Plays to the end of a level at the difficulty, won or lost, and lets the reports finish.
void EndLevel(TestGame& pGame, GameDifficulty pDifficulty, bool pWin) {
  GameDefine::kGameDifficulty = pDifficulty;
  // Plays the highest level reached, so a win raises the record by one. The statics are set before
  // the scene loads, so the new level starts with them.
  GameData::kCurrentLevel = GameData::GetPlayerMaxLevel(pDifficulty);
  pGame.GetEngine().LoadScene("GameLayer");
  pGame.Step(2);
  // Guards the call below; a failure leaves only this helper and not the test.
  ASSERT_NE(GameLayer::pInstance, nullptr);
  GameLayer::pInstance->LoadGameOver(pWin);
  pGame.Step();
}
}  // namespace

TEST(ZebSocialTest, WithoutTheServiceNothingSignsInReportsOrShowsAndTheButtonIsHidden) {
  if (GameDefine::kIOS) GTEST_SKIP() << "this build has the leaderboard service";
  TestGame game;
  game.Step();
  EXPECT_EQ(LeaderboardService::Get(), nullptr);
  Object* button = LeaderboardButton(game);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->IsActiveInHierarchy());

  ZebSocial& social = ZebSocial::GetInstance();
  // Comparing the number of log lines catches any message from the three calls, whatever its
  // wording.
  size_t before = game.mLog.Lines().size();
  social.Login();
  social.ShowLeaderBoard();
  social.UpLoadScore(ZebSocialID::Mirel_Score, 100);
  EXPECT_EQ(game.mLog.Lines().size(), before);
  EXPECT_EQ(social.GetLoginState(), ZebSocial::LoginState::kIdle);

  // Also takes the path a player would, since a level's end is where scores are reported when
  // there is a service.
  EndLevel(game, GameDifficulty::kSimply, true);
  game.StepSeconds(2);
  for (const char* text : {"登录", "上传分数", "Username: ", "leaderboards: "}) EXPECT_EQ(Mentions(game, text), 0) << text;
  EXPECT_EQ(game.Find(platform::LeaderboardScreen::kObjectName), nullptr);
  EXPECT_FALSE(std::filesystem::exists(game.GetDataDir() / LocalLeaderboards::kFileName));
}

class ZebSocialServiceTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests below can count on the service.
  void SetUp() override {
    if (!GameDefine::kIOS) GTEST_SKIP() << "this build has no leaderboard service (IDIOM_HUNT_IOS is off)";
  }
  // Gives null both when no service is installed and when it is of another type, so tests check it
  // before use.
  static LocalLeaderboards* Boards() { return dynamic_cast<LocalLeaderboards*>(LeaderboardService::Get()); }
};

TEST_F(ZebSocialServiceTest, TheMenuSignsInOnceAndAPressDuringSignInShowsNothing) {
  TestGame game;
  game.Step();  // the menu signs in when it starts
  ZebSocial& social = ZebSocial::GetInstance();
  ASSERT_NE(Boards(), nullptr);
  EXPECT_EQ(social.GetLoginState(), ZebSocial::LoginState::kLogining);
  Object* button = LeaderboardButton(game);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsActiveInHierarchy());

  game.TapObject(button);
  // Still one line: the press neither starts a second sign-in nor opens the screen later on.
  EXPECT_EQ(Mentions(game, "leaderboards: signing in"), 1);
  EXPECT_EQ(game.Find(platform::LeaderboardScreen::kObjectName), nullptr);
  EXPECT_EQ(social.GetLoginState(), ZebSocial::LoginState::kLogining);

  game.StepSeconds(0.6f);
  EXPECT_EQ(social.GetLoginState(), ZebSocial::LoginState::kLogined);
  EXPECT_TRUE(game.mLog.Contains("登录： True"));
  EXPECT_TRUE(game.mLog.Contains("Username: " + Boards()->PlayerName() + "\nUser ID: " + Boards()->PlayerId() +
                                 "\nIsUnderage: False"));
  EXPECT_FALSE(Boards()->PlayerId().empty());
  // The menu reported the total before the sign-in had finished: dropped, not queued.
  EXPECT_EQ(Mentions(game, "上传分数"), 0);
  EXPECT_FALSE(Boards()->GetScore("Mirel_Score"));

  game.TapObject(button);
  Object* screen = game.Find(platform::LeaderboardScreen::kObjectName);
  ASSERT_NE(screen, nullptr);
  // The count has not moved, so the press after sign-in went straight to the screen.
  EXPECT_EQ(Mentions(game, "leaderboards: signing in"), 1);
  game.StepSeconds(0.5f);
  game.TapObject(game.Find("LeaderboardScreen/Panel/CloseButton"));
  game.Step();
  EXPECT_EQ(game.Find(platform::LeaderboardScreen::kObjectName), nullptr);
}

TEST_F(ZebSocialServiceTest, TheMenuReportsTheTotalAndEveryLevelEndTheTotalThenTheDifficultysRecord) {
  std::filesystem::path dir = MakeTempDir("idiom-hunt-boards");
  {
    TestGame::Config config;
    config.mDataDir = dir;
    TestGame game(config);
    game.StepSeconds(0.6f);
    ASSERT_EQ(ZebSocial::GetInstance().GetLoginState(), ZebSocial::LoginState::kLogined);

    // The first menu's report came before the sign-in had finished, so the menu is loaded again to
    // have one accepted.
    game.GetEngine().LoadScene("Menu");
    game.Step(2);
    EXPECT_TRUE(game.mLog.Contains("leaderboards: report Mirel_Score " + std::to_string(GameData::GetPlayerScore()), LogLevel::kDebug));
    EXPECT_EQ(game.mLog.Count("上传分数： True"), 1);

    struct Case {
      GameDifficulty mDifficulty;
      const char* mBoard;
      bool mWin;
    };
    // Every difficulty starts at record 1. A win adds one and a loss adds nothing, so Simply goes
    // to 2, Medium stays at 1 and the two wins on Hard lead to 3.
    const Case cases[] = {{GameDifficulty::kSimply, "Mirel_Level01", true},
                          {GameDifficulty::kMedium, "Mirel_Level02", false},
                          {GameDifficulty::kHard, "Mirel_Level03", true},
                          {GameDifficulty::kHard, "Mirel_Level03", true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.mBoard);
      // Needed because LineOf returns the first match, which could otherwise be a report from an
      // earlier round.
      game.mLog.Clear();
      EndLevel(game, c.mDifficulty, c.mWin);
      std::int64_t total = GameData::GetPlayerScore();
      std::int32_t record = GameData::GetPlayerMaxLevel(c.mDifficulty);
      int totalAt = LineOf(game, "leaderboards: report Mirel_Score " + std::to_string(total));
      int recordAt = LineOf(game, std::string("leaderboards: report ") + c.mBoard + " " + std::to_string(record));
      EXPECT_GE(totalAt, 0);
      // Also proves that the record's line exists, since a missing one would give -1.
      EXPECT_GT(recordAt, totalAt);
      EXPECT_EQ(game.mLog.Count("上传分数： True"), 2);
      EXPECT_EQ(Boards()->GetScore(c.mBoard), record);
    }
    EXPECT_EQ(Boards()->GetScore("Mirel_Score"), GameData::GetPlayerScore());
    EXPECT_EQ(Boards()->GetScore("Mirel_Level03"), 3);
  }
  // The scores are kept in the data directory for the next run.
  TestGame::Config config;
  // The same directory as the run above, which the block has already ended.
  config.mDataDir = dir;
  TestGame game(config);
  game.StepSeconds(0.6f);
  ASSERT_NE(Boards(), nullptr);
  // The menu reports only the total, so these level records can come only from what the first run
  // saved.
  EXPECT_EQ(Boards()->GetScore("Mirel_Level01"), 2);
  EXPECT_EQ(Boards()->GetScore("Mirel_Level02"), 1);
  EXPECT_EQ(Boards()->GetScore("Mirel_Level03"), 3);
  std::filesystem::remove_all(dir);
}

TEST_F(ZebSocialServiceTest, AFailedSignInIsLoggedAndTheNextLoginTriesAgain) {
  ErrorLogGuard::Expect("leaderboards: cannot write ");
  TestGame::Config config;
  config.mScene = "GameLayer";  // signs nobody in by itself
  TestGame game(config);
  std::filesystem::path blocked = game.GetDataDir() / "blocked";
  std::ofstream(blocked) << "a file where the scores' folder would go";
  platform::LocalLeaderboardSettings settings;
  // The folder would lie beneath a regular file, so it cannot be created and sign-in fails.
  settings.mDataDir = blocked / "boards";
  LocalLeaderboards failing(settings);
  LeaderboardService* installed = LeaderboardService::Get();
  // Installs a plain pointer to a local object, so the service is valid only within this test.
  LeaderboardService::Install(&failing);

  ZebSocial& social = ZebSocial::GetInstance();
  social.Login();
  social.UpLoadScore(ZebSocialID::Mirel_Score, 100);
  game.StepSeconds(0.6f);
  EXPECT_TRUE(game.mLog.Contains("登录： False"));
  EXPECT_EQ(social.GetLoginState(), ZebSocial::LoginState::kIdle);
  // The score sent during sign-in is neither reported nor kept for later.
  EXPECT_EQ(Mentions(game, "上传分数"), 0);
  social.ShowLeaderBoard();  // not signed in: tries again instead of showing
  EXPECT_EQ(social.GetLoginState(), ZebSocial::LoginState::kLogining);
  // One sign-in from Login and one from ShowLeaderBoard, which shows that the failure left the
  // state open to another try.
  EXPECT_EQ(Mentions(game, "leaderboards: signing in"), 2);
  game.StepSeconds(0.6f);
  EXPECT_EQ(game.mLog.Count("登录： False"), 2);
  EXPECT_EQ(game.Find(platform::LeaderboardScreen::kObjectName), nullptr);
  // Must run before the local service is destroyed. The game was declared earlier and is destroyed
  // after it, so it would otherwise end with a dangling service. The checks above are all EXPECTs,
  // which do not return early; an ASSERT among them could skip this line.
  LeaderboardService::Install(installed);
}

TEST_F(ZebSocialServiceTest, ScreenshotOfTheLeaderboardScreen) {
  TestGame game;
  game.StepSeconds(0.6f);
  // Two wins here and one on Medium give the boards different records: 3, 2 and the untouched 1.
  EndLevel(game, GameDifficulty::kSimply, true);
  EndLevel(game, GameDifficulty::kSimply, true);
  EndLevel(game, GameDifficulty::kMedium, true);
  // The button belongs to the menu, so the game has to leave the level first.
  game.GetEngine().LoadScene("Menu");
  game.StepSeconds(1.0f);
  game.TapObject(LeaderboardButton(game));
  game.StepSeconds(0.5f);
  ASSERT_NE(game.Find(platform::LeaderboardScreen::kObjectName), nullptr);

  std::string file = ShotPath("leaderboard_1080x1920_ChineseSimplified.png").string();
  ASSERT_TRUE(game.Screenshot(file));
  platform::PixelImage shot;
  ASSERT_TRUE(platform::PixelImage::Load(file, shot));
  // Dimmed menu at the top corner, the cream panel in the middle.
  platform::Color corner = shot.At(10, 10);
  // Multiplying before dividing keeps the integer result exact: 1920 * 60 / 100 is row 1152, a
  // little below the middle.
  platform::Color middle = shot.At(shot.mWidth / 2, shot.mHeight * 60 / 100);
  EXPECT_LT(corner.r + corner.g + corner.b, 2.2f);
  EXPECT_GT(middle.r + middle.g + middle.b, 2.6f);
}
