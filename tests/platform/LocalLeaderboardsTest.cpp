/*
 * Checks the leaderboard service that keeps a player's best scores in a file in a data directory.
 * Requests answer through completions that arrive while frames run, so the helpers send a request,
 * step the engine and hand back the answer. Signing in has to come before reporting; until then a
 * report is refused and no score is known. Several tests make a second service on the same
 * directory to see what really reached the disk.
 */
#include "platform/desktop/LocalLeaderboards.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <optional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "support/GameProcess.h"
#include "support/TestGame.h"

using namespace platform;

namespace {
class LocalLeaderboardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is shared by the whole process, so completions left over from an earlier test must
    // not run in this one.
    MainThreadQueue::Clear();
    mDir = MakeTempDir("idiom-hunt-boards");
    mSettings.mDataDir = mDir;
    mSettings.mPlayerName = "小明";
  }
  void TearDown() override { std::filesystem::remove_all(mDir); }

  // Runs frames until the service's completions have arrived.
  void Settle() {
    // Forty steps of 1/60 make about two thirds of a simulated second.
    for (int i = 0; i < 40; ++i) mEngine.Step(1.0f / 60);
  }
  // An empty result means the completion never came, which is different from false, a sign-in that
  // was answered and failed.
  std::optional<bool> SignIn(LocalLeaderboards& pBoards) {
    std::optional<bool> result;
    pBoards.Authenticate([&result](bool p) { result = p; });
    Settle();
    return result;
  }
  // Empty, as in SignIn, when no answer came. True means the report was accepted, not that it was
  // a new best.
  std::optional<bool> Report(LocalLeaderboards& pBoards, const char* pBoard, std::int64_t pScore) {
    std::optional<bool> result;
    pBoards.ReportScore(pBoard, pScore, [&result](bool p) { result = p; });
    Settle();
    return result;
  }

  // Here only to be stepped; no test in this group loads a scene.
  Engine mEngine{EngineConfig{IDIOM_HUNT_ASSETS, nullptr}};
  std::filesystem::path mDir;
  LocalLeaderboardSettings mSettings;
};
}  // namespace

TEST_F(LocalLeaderboardsTest, KeepsEachBoardsBestScoreAcrossRuns) {
  std::string id;
  {
    LocalLeaderboards boards(mSettings);
    EXPECT_EQ(Report(boards, "Mirel_Score", 100), false);  // not signed in yet
    EXPECT_EQ(boards.GetScore("Mirel_Score"), std::nullopt);
    EXPECT_EQ(SignIn(boards), true);
    EXPECT_TRUE(boards.IsAuthenticated());
    EXPECT_EQ(boards.PlayerName(), "小明");
    id = boards.PlayerId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(Report(boards, "Mirel_Score", 330), true);
    // Lower than the 330 before it: accepted, but the stored best stays 330.
    EXPECT_EQ(Report(boards, "Mirel_Score", 210), true);
    EXPECT_EQ(Report(boards, "Mirel_Level02", 4), true);
    EXPECT_EQ(boards.GetScore("Mirel_Score"), 330);
  }
  // The first service is gone by now, so the id and scores seen here can only come from the file.
  LocalLeaderboards again(mSettings);
  EXPECT_EQ(SignIn(again), true);
  EXPECT_EQ(again.PlayerId(), id);
  EXPECT_EQ(again.GetScore("Mirel_Score"), 330);
  EXPECT_EQ(again.GetScore("Mirel_Level02"), 4);
  // No temporary file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(again.GetFile().string() + ".tmp"));
}

// Every damaged file is kept, however many come in the same second.
TEST_F(LocalLeaderboardsTest, ADamagedFileIsSetAsideAndSignInGoesOnWithNoScores) {
  ErrorLogGuard::Expect("is damaged; set aside");
  // In turn: JSON cut short, valid JSON that is not an object, a score that is text, and a score
  // of 9223372036854775808, one more than a signed 64-bit integer holds.
  const char* damaged[] = {"{\"scores\": {\"Mirel_Score\": ", "[1, 2]", "{\"scores\": {\"Mirel_Score\": \"lots\"}}",
                           "{\"scores\": {\"Mirel_Score\": 9223372036854775808}}"};
  std::set<std::string> kept;
  for (const char* bytes : damaged) {
    SCOPED_TRACE(bytes);
    // Each round ends with a good file written by its own report, which must make way for the next
    // damaged one.
    std::filesystem::remove(mDir / LocalLeaderboards::kFileName);
    std::ofstream(mDir / LocalLeaderboards::kFileName) << bytes;
    Log::Capture log;
    LocalLeaderboards boards(mSettings);
    EXPECT_EQ(SignIn(boards), true);
    EXPECT_EQ(boards.GetScore("Mirel_Score"), std::nullopt);
    EXPECT_FALSE(log.Lines().empty());
    // The service has to stay usable after setting the file aside, so a new score is stored and
    // read back.
    EXPECT_EQ(Report(boards, "Mirel_Score", 5), true);
    EXPECT_EQ(boards.GetScore("Mirel_Score"), 5);
  }
  for (const auto& entry : std::filesystem::directory_iterator(mDir)) {
    if (entry.path().filename().string().starts_with(std::string(LocalLeaderboards::kFileName) + ".corrupt-"))
      kept.insert(ReadAll(entry.path()));
  }
  // Comparing contents rather than counting files shows that no copy replaced an earlier one and
  // that the bytes were kept unchanged.
  EXPECT_EQ(kept, std::set<std::string>(std::begin(damaged), std::end(damaged)));
}

// Two copies of the game on one data directory, each reporting what it reached: the file keeps
// the best of both, whichever wrote last.
TEST_F(LocalLeaderboardsTest, TwoCopiesOnOneDirectoryKeepTheBestOfBoth) {
  LocalLeaderboards first(mSettings);
  LocalLeaderboards second(mSettings);
  ASSERT_EQ(SignIn(first), true);
  ASSERT_EQ(SignIn(second), true);
  EXPECT_EQ(second.PlayerId(), first.PlayerId());
  EXPECT_EQ(Report(first, "Mirel_Level03", 64), true);
  EXPECT_EQ(Report(second, "Mirel_Level03", 44), true);
  EXPECT_EQ(Report(second, "Mirel_Score", 900), true);
  // The first copy reports 300 after the second has stored 900, so a write must take in what the
  // file holds by then instead of replacing it with the writer's own scores.
  EXPECT_EQ(Report(first, "Mirel_Score", 300), true);
  LocalLeaderboards::Store store;
  // Reads the file itself, not either service's view of it.
  ASSERT_TRUE(LocalLeaderboards::ReadStore(ReadAll(first.GetFile()), store));
  EXPECT_EQ(store.mScores, (std::map<std::string, std::int64_t>{{"Mirel_Level03", 64}, {"Mirel_Score", 900}}));
}

TEST_F(LocalLeaderboardsTest, AnUnwritableDataDirectoryFailsTheSignIn) {
  ErrorLogGuard::Expect("leaderboards: cannot write ");
  // A folder cannot be made below a regular file, whatever rights the user running the test has.
  std::ofstream(mDir / "file") << "not a folder";
  mSettings.mDataDir = mDir / "file" / "boards";
  LocalLeaderboards boards(mSettings);
  EXPECT_EQ(SignIn(boards), false);
  EXPECT_FALSE(boards.IsAuthenticated());
  EXPECT_EQ(Report(boards, "Mirel_Score", 5), false);
}

TEST_F(LocalLeaderboardsTest, CompletionsForAServiceThatIsGoneNeverRun) {
  bool called = false;
  {
    LocalLeaderboards boards(mSettings);
    // No frame runs before the service is destroyed, so its completion is still outstanding then.
    // The frames stepped afterwards would deliver it if it were not dropped along with the
    // service.
    boards.Authenticate([&called](bool) { called = true; });
  }
  Settle();
  EXPECT_FALSE(called);
}
