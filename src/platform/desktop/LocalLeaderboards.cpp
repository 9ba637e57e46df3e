/*
 * Keeps the player's best scores in a JSON file and answers sign-ins and score reports through
 * callbacks on the main thread queue. No report is accepted and no screen shown until a sign-in
 * has succeeded. A sign-in and a better score take the same path: lock the data directory, Load to
 * merge the stored scores into memory, then Save the whole set. Load and Save take no lock
 * themselves, so their caller must hold one around the pair. With no data directory both leave the
 * disk alone.
 */
#include "platform/desktop/LocalLeaderboards.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/DamagedFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/desktop/LeaderboardScreen.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// Falls back from the password entry to USER and then to a fixed word, so the name is never empty.
std::string DesktopUserName() {
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "Player";
}

// Not the game's shared generator: signing in must not change the boards a seed gives.
std::string NewPlayerId() {
  std::random_device device;
  char text[24];
  std::snprintf(text, sizeof text, "L:%08x%08x", device(), device());
  return text;
}

// Holds the data directory's lock while the file is read, merged and written, so that two copies
// of the game reporting at once never write over each other's scores.
class DirectoryLock {
 public:
  // The directory is locked rather than the score file, because Save replaces that file by a
  // rename and a lock on it would stay with the old one. LOCK_EX waits for another holder to
  // finish. If the directory cannot be opened, as with an empty path, the work goes on without a
  // lock.
  explicit DirectoryLock(const fs::path& pDir) : mFd(open(pDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (mFd >= 0) flock(mFd, LOCK_EX);
  }
  ~DirectoryLock() {
    if (mFd >= 0) close(mFd);
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int mFd;
};

// write may take only part of the bytes, so the rest is offered again; an error fails the whole.
bool WriteWhole(int pFd, const std::string& pBytes) {
  size_t done = 0;
  while (done < pBytes.size()) {
    ssize_t n = write(pFd, pBytes.data() + done, pBytes.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

LocalLeaderboards::LocalLeaderboards(LocalLeaderboardSettings pSettings) : mSettings(std::move(pSettings)) {
  mPlayerName = mSettings.mPlayerName.empty() ? DesktopUserName() : mSettings.mPlayerName;
}

// Queued callbacks check this flag through a weak pointer before they run, so those still waiting
// are dropped.
LocalLeaderboards::~LocalLeaderboards() { *mAlive = false; }

void LocalLeaderboards::Complete(std::function<void(bool)> pDone, bool pSuccess, float pDelay) {
  if (!pDone) return;
  std::weak_ptr<bool> alive = mAlive;
  MainThreadQueue::EnsureRunner();
  MainThreadQueue::PostAfter(pDelay, [alive, done = std::move(pDone), pSuccess] {
    if (auto a = alive.lock(); a && *a) done(pSuccess);
  });
}

void LocalLeaderboards::Authenticate(std::function<void(bool)> pDone) {
  if (mAuthenticated) {
    Complete(std::move(pDone), true);
    return;
  }
  // Calls made while a sign-in is under way join its list, and the one sign-in answers them all.
  if (pDone) mSignInWaiting.push_back(std::move(pDone));
  if (mSigningIn) return;
  mSigningIn = true;
  Log::Debug("leaderboards: signing in " + mPlayerName);
  std::weak_ptr<bool> alive = mAlive;
  MainThreadQueue::EnsureRunner();
  MainThreadQueue::PostAfter(mSettings.mSignInSeconds, [this, alive] {
    // Must come before any member is used: the task holds a bare this that may be gone by now.
    if (auto a = alive.lock(); !a || !*a) return;
    mSigningIn = false;
    mAuthenticated = SignIn();
    // Taken out first, so a callback that calls Authenticate again adds to a fresh list and not to
    // the one being walked.
    auto waiting = std::move(mSignInWaiting);
    mSignInWaiting.clear();
    for (auto& done : waiting) done(mAuthenticated);
  });
}

bool LocalLeaderboards::SignIn() {
  std::error_code ec;
  // The directory must exist before the lock, which opens it.
  fs::create_directories(mSettings.mDataDir, ec);
  DirectoryLock lock(mSettings.mDataDir);
  Load();
  // Load may just have supplied the stored id; a new one is made only when neither memory nor the
  // file has any.
  if (mPlayerId.empty()) mPlayerId = NewPlayerId();
  // A failed save fails the sign-in, but the id stays in memory for the next try.
  return Save();
}

// Returns whether the whole text was sound. On false pOut may still hold the part that could be
// read, and Load uses it. A missing player or name is accepted; a player without a text id, or
// missing scores, is not.
bool LocalLeaderboards::ReadStore(std::string_view pBytes, Store& pOut) {
  pOut = Store{};
  // With exceptions off, a syntax error gives a discarded value, which is no object and fails the
  // next check.
  nlohmann::json root = nlohmann::json::parse(pBytes, nullptr, false);
  if (!root.is_object()) return false;
  bool good = true;
  if (auto player = root.find("player"); player != root.end()) {
    if (!player->is_object()) return false;
    auto id = player->find("id");
    auto name = player->find("name");
    if (id != player->end() && id->is_string()) pOut.mPlayerId = id->get<std::string>();
    else good = false;
    if (name != player->end() && name->is_string()) pOut.mPlayerName = name->get<std::string>();
  }
  auto scores = root.find("scores");
  if (scores == root.end() || !scores->is_object()) return false;
  for (auto& [board, score] : scores->items()) {
    // 9223372036854775808 is an integer but one past INT64_MAX, and would turn negative in the
    // conversion, so it is refused; so is 12.5.
    bool fits = score.is_number_integer() &&
                !(score.is_number_unsigned() && score.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX));
    if (fits) pOut.mScores[board] = score.get<std::int64_t>();
    else good = false;
  }
  return good;
}

std::string LocalLeaderboards::WriteStore(const Store& pStore) {
  nlohmann::json root;
  root["player"] = {{"id", pStore.mPlayerId}, {"name", pStore.mPlayerName}};
  // Created even when there are no scores, because ReadStore takes a file without this object for
  // damaged.
  root["scores"] = nlohmann::json::object();
  for (const auto& [board, score] : pStore.mScores) root["scores"][board] = score;
  // Names that are not UTF-8 are written with replacement characters rather than refused.
  return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void LocalLeaderboards::Load() {
  if (mSettings.mDataDir.empty()) return;  // no data directory: the scores live in memory
  fs::path file = GetFile();
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Store store;
  bool good = ReadStore(bytes.str(), store);
  // The stored id replaces the one in memory. The stored name is not taken over, so the next Save
  // writes the current one.
  if (!store.mPlayerId.empty()) mPlayerId = store.mPlayerId;
  // Another copy of the game may have stored better scores, or this one may hold better ones.
  for (const auto& [board, score] : store.mScores) {
    auto it = mScores.find(board);
    // Memory 90 and stored 120 give 120; memory 90 and stored 80 keep 90.
    if (it == mScores.end() || it->second < score) mScores[board] = score;
  }
  if (!good) {
    // Keep the damaged file for a look, and go on with what could be read.
    std::string error;
    if (std::optional<fs::path> aside = DamagedFile::MoveAside(file, {}, error))
      Log::Error("leaderboards: " + file.string() + " is damaged; set aside as " + aside->string());
    else
      Log::Error("leaderboards: " + file.string() + " is damaged and " + error);
  }
}

// Writes a temporary file beside the real one and renames it into place, so a reader finds the old
// contents or the new, not a half. The temporary name is fixed, which is one more reason to hold
// the lock.
bool LocalLeaderboards::Save() const {
  if (mSettings.mDataDir.empty()) return true;
  std::string bytes = WriteStore(Store{mPlayerId, mPlayerName, mScores});

  std::error_code ec;
  fs::create_directories(mSettings.mDataDir, ec);
  fs::path file = GetFile();
  fs::path temp = file;
  temp += ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The bytes must be on disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = fd >= 0 && WriteWhole(fd, bytes) && fsync(fd) == 0;
  // close can still report a write error, so its result counts too.
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    Log::Error("leaderboards: cannot write " + file.string());
    // Only the temporary file goes; the previous scores stay as they were.
    fs::remove(temp, ec);
    return false;
  }
  // The rename itself must reach the disk too.
  if (int dir = open(mSettings.mDataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void LocalLeaderboards::ShowLeaderboards() {
  if (!mAuthenticated) return;
  Engine* engine = Engine::Current();
  // An open screen is left alone instead of stacking a second one on it.
  if (!engine || engine->FindObject(LeaderboardScreen::kObjectName)) return;
  LeaderboardScreen::Content content;
  content.mTitle = mSettings.mScreenTitle;
  content.mPlayerLine = mSettings.mPlayerLabel + mPlayerName;
  for (const LeaderboardInfo& board : mSettings.mBoards) {
    std::optional<std::int64_t> score = GetScore(board.mId);
    // The test is for presence, not value: a best score of 0 shows as 0.
    content.mRows.push_back({board.mTitle, score ? std::to_string(*score) : mSettings.mNoScore});
  }
  content.mPanelSprite = mSettings.mPanelSprite;
  content.mBadgeSprite = mSettings.mBadgeSprite;
  content.mRowSprite = mSettings.mRowSprite;
  content.mCloseSprite = mSettings.mCloseSprite;
  content.mPalette = mSettings.mPalette;
  LeaderboardScreen::Create(content);
}

void LocalLeaderboards::ReportScore(const std::string& pBoard, std::int64_t pScore, std::function<void(bool)> pDone) {
  if (!mAuthenticated) {
    Complete(std::move(pDone), false);
    return;
  }
  Log::Debug("leaderboards: report " + pBoard + " " + std::to_string(pScore));
  bool ok = true;
  auto it = mScores.find(pBoard);
  // A score no better than the known best needs no file access and is answered with success.
  if (it == mScores.end() || it->second < pScore) {
    // The file is read again under the lock, so the scores another copy stored are kept too.
    DirectoryLock lock(mSettings.mDataDir);
    // Copied before Load, so a failed save undoes both the merged scores and the new one.
    // Otherwise a second try with the same score would look already stored and skip the write.
    std::map<std::string, std::int64_t> before = mScores;
    Load();
    auto stored = mScores.find(pBoard);
    // Compared again because Load may have raised the best: with 50 in memory, 80 reported and 100
    // in the file, 100 stays.
    if (stored == mScores.end() || stored->second < pScore) mScores[pBoard] = pScore;
    ok = Save();
    if (!ok) mScores = std::move(before);
  }
  Complete(std::move(pDone), ok);
}

// Answers from memory alone, so scores another copy stored show up only after the next Load.
std::optional<std::int64_t> LocalLeaderboards::GetScore(const std::string& pBoard) const {
  auto it = mScores.find(pBoard);
  if (it == mScores.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
