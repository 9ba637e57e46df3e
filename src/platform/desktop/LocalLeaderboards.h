#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LeaderboardService.h"
#include "platform/desktop/LeaderboardScreen.h"

namespace platform {

// One leaderboard as the service knows it: its identifier and the title its screen shows.
struct LeaderboardInfo {
  std::string mId;
  std::string mTitle;
};

// What the desktop leaderboards keep and show. Texts and sprites come from the game; without
// sprites the screen draws plain shapes.
struct LocalLeaderboardSettings {
  std::filesystem::path mDataDir;
  std::vector<LeaderboardInfo> mBoards;  // in the screen's order
  std::string mScreenTitle = "Leaderboards";
  std::string mPlayerLabel = "Player: ";
  std::string mNoScore = "-";
  std::string mPlayerName;  // empty: the desktop user's login name
  float mSignInSeconds = 0.5f;  // how long signing in takes, in real time
  std::string mPanelSprite;
  std::string mBadgeSprite;
  std::string mRowSprite;
  std::string mCloseSprite;
  LeaderboardScreen::Palette mPalette;
};

// The desktop's leaderboard service: one local player, the best reported score of each board
// kept in the data directory (written whole to a temporary file, then renamed over the old
// one, so a crash leaves either the old scores or the new), and a screen of them drawn over
// the game. Other copies of the game may share the directory: each write reads the file again
// under the directory's lock and keeps the better score of each board. A damaged file is kept
// beside as "leaderboards.json.corrupt-<time>". Completions arrive at the main thread's next
// update, as a platform's would.
class LocalLeaderboards : public LeaderboardService {
 public:
  static constexpr const char* kFileName = "leaderboards.json";

  explicit LocalLeaderboards(LocalLeaderboardSettings pSettings);
  ~LocalLeaderboards() override;

  // Reads the stored scores and makes sure the player has an identifier; fails when the
  // data directory cannot be written.
  void Authenticate(std::function<void(bool)> pDone) override;
  bool IsAuthenticated() const override { return mAuthenticated; }
  std::string PlayerName() const override { return mPlayerName; }
  std::string PlayerId() const override { return mPlayerId; }
  bool IsUnderage() const override { return false; }
  // Opens the screen when signed in and none is open.
  void ShowLeaderboards() override;
  // Keeps the better of the stored and the reported score; fails before sign-in and when the
  // file cannot be written.
  void ReportScore(const std::string& pBoard, std::int64_t pScore, std::function<void(bool)> pDone) override;

  std::optional<std::int64_t> GetScore(const std::string& pBoard) const;

  // The file's contents: the player and the best score of each board.
  struct Store {
    std::string mPlayerId;
    std::string mPlayerName;
    std::map<std::string, std::int64_t> mScores;
    bool operator==(const Store&) const = default;
  };
  // Reads what WriteStore wrote; false for anything else, with pOut holding what could be read.
  static bool ReadStore(std::string_view pBytes, Store& pOut);
  static std::string WriteStore(const Store& pStore);
  std::filesystem::path GetFile() const { return mSettings.mDataDir / kFileName; }

 private:
  bool SignIn();
  void Load();
  bool Save() const;
  // Runs pDone(pSuccess) at the next update, unless this service is gone by then.
  void Complete(std::function<void(bool)> pDone, bool pSuccess, float pDelay = 0.0f);

  LocalLeaderboardSettings mSettings;
  bool mAuthenticated = false;
  bool mSigningIn = false;
  std::vector<std::function<void(bool)>> mSignInWaiting;
  std::string mPlayerName;
  std::string mPlayerId;
  std::map<std::string, std::int64_t> mScores;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace platform
