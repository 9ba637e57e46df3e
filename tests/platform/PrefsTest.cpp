#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/ErrorLogGuard.h"
#include "support/FullDisk.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, int>;

// Binary, so that a file moved aside can be compared byte for byte. A file that cannot be opened
// reads as an empty string.
std::string ReadBytes(const fs::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& pPath, const std::string& pBytes) {
  // The stream is a temporary and closes at the end of the statement, so the bytes are in the file
  // before the function returns.
  std::ofstream(pPath, std::ios::binary | std::ios::trunc) << pBytes;
}

// Reads the store file directly, bypassing Prefs; nullopt when it is not readable.
std::optional<Rows> ReadStore(const fs::path& pPath) {
  sqlite3* db = nullptr;
  // Stays nullopt if opening or preparing fails, but becomes an empty map for a table without
  // rows, so callers can tell a broken store from an empty one.
  std::optional<Rows> rows;
  if (sqlite3_open_v2(pPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
      rows.emplace();
      while (sqlite3_step(stmt) == SQLITE_ROW)
        (*rows)[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
      sqlite3_finalize(stmt);
    }
  }
  // SQLite may hand out a connection even when opening fails, so it is closed on both paths;
  // closing a null one does nothing.
  sqlite3_close(db);
  return rows;
}

// Creates the file if there is none, which the damage cases that build their own database need. A
// failed ASSERT leaves only this function, and the calling test goes on.
void RunSql(const fs::path& pPath, const std::string& pSql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(pPath.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, pSql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::vector<fs::path> AsideFiles(const fs::path& pDir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(pDir))
    if (const std::string name = entry.path().filename().string();
        name.starts_with(std::string(Prefs::kFileName) + ".corrupt-") && !name.ends_with("-journal") &&
        !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  return found;
}

int ErrorCount(const Log::Capture& pLog) {
  int count = 0;
  for (const LogLine& line : pLog.Lines()) count += line.mLevel == LogLevel::kError;
  return count;
}

// Both texts have to stand in the same error line, which ties the path of the store to the name it
// was moved to.
bool ErrorMentions(const Log::Capture& pLog, const std::string& pA, const std::string& pB) {
  for (const LogLine& line : pLog.Lines())
    if (line.mLevel == LogLevel::kError && line.mText.find(pA) != std::string::npos &&
        line.mText.find(pB) != std::string::npos)
      return true;
  return false;
}

// Sets (nullptr: unsets) an environment variable for its lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* pName, const char* pValue) : mName(pName) {
    // Copied at once, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    if (const char* old = std::getenv(pName)) mOld = old;
    if (pValue)
      setenv(pName, pValue, 1);
    else
      unsetenv(pName);
  }
  // A variable that did not exist before is removed again, not left behind as an empty one.
  ~ScopedEnv() {
    if (mOld)
      setenv(mName, mOld->c_str(), 1);
    else
      unsetenv(mName);
  }

 private:
  // Not copied, so the name has to outlive the object; the callers pass string literals.
  const char* mName;
  std::optional<std::string> mOld;
};

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A store left open by an earlier test would otherwise carry its values into this one.
    Prefs::Close();
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string has to be writable and holds the
    // real path only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
    // Only named here, not created: Prefs::Open has to make the directory itself, and some tests
    // put a plain file in its place first.
    mDir = mRoot / "idiom-hunt";
    mStore = mDir / Prefs::kFileName;
  }
  void TearDown() override {
    Prefs::Close();
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot break the test
    // run.
    fs::remove_all(mRoot, ec);
  }

  // A sound store holding pRows, written through Prefs and closed again.
  void MakeStore(const Rows& pRows) {
    ASSERT_TRUE(Prefs::Open(mDir));
    for (const auto& [key, value] : pRows) Prefs::SetInt(key, value);
    Prefs::Close();
  }

  fs::path mRoot;
  fs::path mDir;
  fs::path mStore;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndOpenAndMissingKeysReadTheDefault) {
  Log::Capture log;
  ASSERT_TRUE(Prefs::Open(mDir));
  EXPECT_TRUE(fs::exists(mStore));
  EXPECT_EQ(Prefs::GetInt("EnterGameNumKey"), 0);
  EXPECT_EQ(Prefs::GetInt("EnterGameNumKey", 7), 7);
  // Asking with a default of 7 must not have stored anything.
  EXPECT_FALSE(Prefs::HasKey("EnterGameNumKey"));

  Prefs::SetInt("EnterGameNumKey", 1);
  Prefs::SetInt("EnterGameNumKey", 2);
  Prefs::SetInt("HadPlay", 888);
  Prefs::SetInt("kSimplyMaxLevelKey", INT_MAX);
  Prefs::SetInt("Page", INT_MIN);
  Prefs::SetInt("音乐", -5);
  Prefs::SetInt("AbleMusic", 888);
  Prefs::DeleteKey("AbleMusic");
  Prefs::DeleteKey("NeverSet");
  const Rows expected{{"EnterGameNumKey", 2},
                      {"HadPlay", 888},
                      {"kSimplyMaxLevelKey", INT_MAX},
                      {"Page", INT_MIN},
                      {"音乐", -5}};
  // Each change is on disk as soon as the call returns.
  EXPECT_EQ(ReadStore(mStore), expected);

  Prefs::Close();
  // Close also empties the values in memory, so the reads after the next Open come from the file.
  EXPECT_FALSE(Prefs::HasKey("HadPlay"));
  ASSERT_TRUE(Prefs::Open(mDir));
  for (const auto& [key, value] : expected) EXPECT_EQ(Prefs::GetInt(key), value) << key;
  EXPECT_FALSE(Prefs::HasKey("AbleMusic"));
  EXPECT_EQ(Prefs::GetInt("AbleMusic"), 0);

  Prefs::DeleteAll();
  // Rows{} and not nullopt: DeleteAll empties the table but leaves a readable store.
  EXPECT_EQ(ReadStore(mStore), Rows{});
  EXPECT_EQ(ErrorCount(log), 0);
}

TEST_F(PrefsTest, WithoutOpenValuesLiveInMemoryOnly) {
  // Points the default data directory into the test's own, so a store created there without Open
  // would be noticed by the emptiness check below.
  ScopedEnv xdg("XDG_DATA_HOME", mRoot.c_str());
  Log::Capture log;
  Prefs::SetInt("ClickInfo", 3);
  Prefs::SetInt("ClickInfo", 4);
  Prefs::SetInt("Page", 9);
  Prefs::DeleteKey("Page");
  EXPECT_EQ(Prefs::GetInt("ClickInfo"), 4);
  EXPECT_FALSE(Prefs::HasKey("Page"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("ClickInfo"));
  EXPECT_TRUE(fs::is_empty(mRoot));
  EXPECT_EQ(ErrorCount(log), 0);
}

// A sound store to which another program added pSql's object.
std::string GoodStoreWith(const std::string& pGood, const fs::path& pStore, const char* pSql) {
  WriteBytes(pStore, pGood);
  RunSql(pStore, pSql);
  return ReadBytes(pStore);
}

struct Damage {
  const char* mName;
  // Turns the bytes of a sound store of 300 keys into the file to open; may run SQL instead.
  std::string (*mMake)(const std::string& pGood, const fs::path& pStore);
};

const Damage kDamages[] = {
    {"random bytes",
     [](const std::string&, const fs::path&) {
       // The fixed seed gives the same 6000 bytes in every run.
       std::mt19937 rng(7);
       std::string bytes(6000, '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       return bytes;
     }},
    {"only the header", [](const std::string& pGood, const fs::path&) { return pGood.substr(0, 100); }},
    {"cut after the first page",
     [](const std::string& pGood, const fs::path&) { return pGood.substr(0, 4096); }},
    {"cut inside a page", [](const std::string& pGood, const fs::path&) { return pGood.substr(0, 6000); }},
    {"text values",
     [](const std::string&, const fs::path& pStore) {
       RunSql(pStore,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('a', 'b')");
       return ReadBytes(pStore);
     }},
    {"a value beyond 32 bits",
     [](const std::string&, const fs::path& pStore) {
       RunSql(
           pStore,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs VALUES('a', 1 << 40)");
       return ReadBytes(pStore);
     }},
    // The game's table with a constraint of another program's, which refuses every write.
    {"a check on the values",
     [](const std::string&, const fs::path& pStore) {
       RunSql(pStore,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL CHECK(value < 0)) "
              "WITHOUT ROWID; INSERT INTO prefs VALUES('a', -1)");
       return ReadBytes(pStore);
     }},
    // Objects the game never makes: a store holding them was changed by another program.
    {"a trigger that refuses every write",
     [](const std::string& pGood, const fs::path& pStore) {
       return GoodStoreWith(pGood, pStore, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
     }},
    {"a view",
     [](const std::string& pGood, const fs::path& pStore) {
       return GoodStoreWith(pGood, pStore, "CREATE VIEW everything AS SELECT * FROM prefs");
     }},
    {"a second table",
     [](const std::string& pGood, const fs::path& pStore) {
       return GoodStoreWith(pGood, pStore, "CREATE TABLE notes(text TEXT)");
     }},
    {"an index",
     [](const std::string& pGood, const fs::path& pStore) {
       return GoodStoreWith(pGood, pStore, "CREATE INDEX by_value ON prefs(value)");
     }},
    {"another program's database",
     [](const std::string&, const fs::path& pStore) {
       RunSql(pStore, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
       return ReadBytes(pStore);
     }},
};

TEST_F(PrefsTest, DamagedStoreIsMovedAsideAndANewOneStarted) {
  ErrorLogGuard::Expect("are damaged");
  Rows many;
  for (int i = 0; i < 300; ++i) many["key" + std::to_string(i)] = i;
  MakeStore(many);
  const std::string good = ReadBytes(mStore);
  ASSERT_GT(good.size(), 6000u);

  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.mName);
    for (const fs::path& old : AsideFiles(mDir)) fs::remove(old);
    fs::remove(mStore);
    const std::string bytes = damage.mMake(good, mStore);
    WriteBytes(mStore, bytes);

    Log::Capture log;
    ASSERT_TRUE(Prefs::Open(mDir));
    EXPECT_FALSE(Prefs::HasKey("key0"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    std::vector<fs::path> aside = AsideFiles(mDir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    EXPECT_TRUE(ErrorMentions(log, mStore.string() + " ", aside[0].string()));
    EXPECT_EQ(ErrorCount(log), 1);

    Prefs::SetInt("HadPlay", 888);
    EXPECT_EQ(ReadStore(mStore), (Rows{{"HadPlay", 888}}));
    Prefs::Close();
  }
}

TEST_F(PrefsTest, StoresDamagedInTheSameSecondAreKeptApart) {
  ErrorLogGuard::Expect("are damaged");
  ASSERT_TRUE(fs::create_directories(mDir));
  for (int i = 0; i < 3; ++i) {
    WriteBytes(mStore, "not a store " + std::to_string(i));
    ASSERT_TRUE(Prefs::Open(mDir));
    Prefs::Close();
  }
  std::vector<fs::path> aside = AsideFiles(mDir);
  ASSERT_EQ(aside.size(), 3u);
  std::set<std::string> contents;
  for (const fs::path& file : aside) contents.insert(ReadBytes(file));
  EXPECT_EQ(contents, (std::set<std::string>{"not a store 0", "not a store 1", "not a store 2"}));
}

TEST_F(PrefsTest, EmptyFileFromAnInterruptedFirstStartIsANewStore) {
  ASSERT_TRUE(fs::create_directories(mDir));
  // SQLite takes a file of zero bytes for an empty database, so this is not treated as damage:
  // nothing is moved aside and no error is logged.
  WriteBytes(mStore, "");
  Log::Capture log;
  ASSERT_TRUE(Prefs::Open(mDir));
  Prefs::SetInt("Page", 2);
  EXPECT_EQ(ReadStore(mStore), (Rows{{"Page", 2}}));
  EXPECT_TRUE(AsideFiles(mDir).empty());
  EXPECT_EQ(ErrorCount(log), 0);
}

// Running as root ignores permission bits, so an unwritable directory is made by putting a
// plain file where the directory should be.
TEST_F(PrefsTest, UnusableDirectoryKeepsValuesInMemoryUntilItCanBeWritten) {
  ErrorLogGuard::Expect("cannot open the stored preferences");
  WriteBytes(mDir, "in the way");
  Log::Capture log;
  EXPECT_FALSE(Prefs::Open(mDir));
  EXPECT_TRUE(ErrorMentions(log, mDir.string(), "in memory"));
  Prefs::SetInt("EnterGameNumKey", 1);
  Prefs::SetInt("EnterGameNumKey", 2);
  Prefs::SetInt("AbleMusic", 888);
  Prefs::SetInt("Page", 4);
  Prefs::DeleteKey("Page");
  EXPECT_EQ(Prefs::GetInt("EnterGameNumKey"), 2);
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_EQ(ReadBytes(mDir), "in the way");

  fs::remove(mDir);
  Prefs::SetInt("AbleEffect", 888);
  const Rows expected{{"EnterGameNumKey", 2}, {"AbleMusic", 888}, {"AbleEffect", 888}};
  EXPECT_EQ(ReadStore(mStore), expected);
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_TRUE(
      log.Contains("the stored preferences are written again to " + mStore.string(), LogLevel::kInfo));
}

// A full disk refuses every write while the store stays readable.
TEST_F(PrefsTest, RefusedWritesAreRetriedAndThenWriteEverything) {
  ErrorLogGuard::Expect("cannot write the stored preferences");
  MakeStore({{"a", 1}, {"b", 2}, {"c", 3}});
  FullDisk disk;
  Log::Capture log;
  ASSERT_TRUE(Prefs::Open(mDir));
  disk.SetFull(true);
  Prefs::SetInt("a", 10);
  Prefs::SetInt("d", 4);
  Prefs::DeleteKey("b");
  Prefs::SetInt("d", 5);
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_EQ(Prefs::GetInt("a"), 10);
  EXPECT_FALSE(Prefs::HasKey("b"));
  disk.SetFull(false);
  EXPECT_EQ(ReadStore(mStore), (Rows{{"a", 1}, {"b", 2}, {"c", 3}}));

  Prefs::SetInt("e", 6);
  const Rows expected{{"a", 10}, {"c", 3}, {"d", 5}, {"e", 6}};
  EXPECT_EQ(ReadStore(mStore), expected);
  EXPECT_TRUE(AsideFiles(mDir).empty());

  // A second outage is reported again.
  disk.SetFull(true);
  Prefs::SetInt("e", 7);
  EXPECT_EQ(ErrorCount(log), 2);
  disk.SetFull(false);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(mDir));
  EXPECT_EQ(Prefs::GetInt("e"), 6);
}

TEST_F(PrefsTest, StoreThatCannotBeReadAtOpenIsMergedWhenItCanBe) {
  ErrorLogGuard::Expect("cannot open the stored preferences");
  MakeStore({{"kSimplyMaxLevelKey", 12}, {"Page", 3}});
  const fs::path moved = mRoot / "elsewhere";
  fs::rename(mDir, moved);
  WriteBytes(mDir, "in the way");
  EXPECT_FALSE(Prefs::Open(mDir));
  Prefs::SetInt("Page", 5);
  Prefs::SetInt("ClickInfo", 1);
  // The store comes back: its keys that were not changed meanwhile are taken, the rest written.
  fs::remove(mDir);
  fs::rename(moved, mDir);
  Prefs::SetInt("HadPlay", 888);
  const Rows expected{{"kSimplyMaxLevelKey", 12}, {"Page", 5}, {"ClickInfo", 1}, {"HadPlay", 888}};
  EXPECT_EQ(ReadStore(mStore), expected);
  EXPECT_EQ(Prefs::GetInt("kSimplyMaxLevelKey"), 12);
}

TEST_F(PrefsTest, DirectoryDeletedWhileRunningIsCreatedAgainWithEveryValue) {
  ASSERT_TRUE(Prefs::Open(mDir));
  Prefs::SetInt("kMediumMaxLevelKey", 4);
  Prefs::SetInt("HadPlay", 888);
  // An open connection can keep writing to a deleted file that no path leads to any more.
  // ReadStore opens the path anew, so it finds the values only if a new file was made.
  fs::remove_all(mDir);
  Prefs::SetInt("kHardMaxLevelKey", 2);
  EXPECT_EQ(ReadStore(mStore), (Rows{{"kMediumMaxLevelKey", 4}, {"HadPlay", 888}, {"kHardMaxLevelKey", 2}}));

  // Deleted and at once replaced by an empty directory of the same name.
  fs::remove_all(mDir);
  fs::create_directory(mDir);
  // The directory exists again but the store does not, so checking the directory alone would not
  // be enough. A deletion has to bring back the remaining values just as a new value does.
  Prefs::DeleteKey("HadPlay");
  EXPECT_EQ(ReadStore(mStore), (Rows{{"kMediumMaxLevelKey", 4}, {"kHardMaxLevelKey", 2}}));
}

TEST_F(PrefsTest, StoreDamagedWhileRunningIsMovedAsideAndEverythingWrittenAnew) {
  ErrorLogGuard::Expect("are damaged");
  ASSERT_TRUE(Prefs::Open(mDir));
  Prefs::SetInt("kSimplyMaxLevelKey", 9);
  Prefs::SetInt("HadPlay", 888);
  // Overwritten in place, so the open connection still points at the same file.
  std::fstream(mStore, std::ios::binary | std::ios::in | std::ios::out) << std::string(200, 'x');
  Log::Capture log;
  Prefs::SetInt("Page", 1);
  std::vector<fs::path> aside = AsideFiles(mDir);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ErrorMentions(log, mStore.string() + " ", aside[0].string()));
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_EQ(ReadStore(mStore), (Rows{{"kSimplyMaxLevelKey", 9}, {"HadPlay", 888}, {"Page", 1}}));
}

// Another copy of the game writes the same store between this copy's writes (here through a
// second connection). Records and counters never go down, whoever wrote last.
TEST_F(PrefsTest, RecordsAndCountersKeepWhatAnotherCopyStored) {
  ErrorLogGuard::Expect("cannot write the stored preferences");
  FullDisk disk;
  ASSERT_TRUE(Prefs::Open(mDir));
  Prefs::RaiseInt("kHardMaxLevelKey", 5);
  Prefs::AddInt("EnterGameNumKey", 1);
  Prefs::SetInt("AbleMusic", 888);
  const long outside = Prefs::GetOutsideChanges();
  RunSql(mStore, "UPDATE prefs SET value = 9 WHERE key = 'kHardMaxLevelKey';"
                 "UPDATE prefs SET value = 40 WHERE key = 'EnterGameNumKey';"
                 "UPDATE prefs SET value = 0 WHERE key = 'AbleMusic'");
  EXPECT_EQ(Prefs::RaiseInt("kHardMaxLevelKey", 6), 9);
  EXPECT_EQ(Prefs::GetInt("kHardMaxLevelKey"), 9);
  EXPECT_EQ(Prefs::AddInt("EnterGameNumKey", 1), 41);
  EXPECT_GT(Prefs::GetOutsideChanges(), outside);
  // A plain setting is the last writer's.
  Prefs::SetInt("AbleMusic", 888);
  EXPECT_EQ(ReadStore(mStore), (Rows{{"kHardMaxLevelKey", 9}, {"EnterGameNumKey", 41}, {"AbleMusic", 888}}));

  // A decision reads again what the other copy stored.
  RunSql(mStore, "UPDATE prefs SET value = 12 WHERE key = 'kHardMaxLevelKey'");
  EXPECT_EQ(Prefs::GetInt("kHardMaxLevelKey"), 9);
  EXPECT_EQ(Prefs::ReadInt("kHardMaxLevelKey"), 12);

  // Counters stop at the largest integer.
  RunSql(mStore, "UPDATE prefs SET value = 2147483646 WHERE key = 'EnterGameNumKey'");
  EXPECT_EQ(Prefs::AddInt("EnterGameNumKey", 1), INT_MAX);
  EXPECT_EQ(Prefs::AddInt("EnterGameNumKey", 1), INT_MAX);
  Prefs::SetInt("ClickInfo", INT_MAX);
  EXPECT_EQ(Prefs::AddInt("ClickInfo", 5), INT_MAX);

  // Writes refused for a while are written all at once later, still as the larger values.
  disk.SetFull(true);
  Prefs::RaiseInt("kHardMaxLevelKey", 13);
  Prefs::RaiseInt("kSimplyMaxLevelKey", 3);
  // Counters at the largest integer stay there with no store to correct them.
  EXPECT_EQ(Prefs::AddInt("ClickInfo", 5), INT_MAX);
  EXPECT_EQ(Prefs::AddInt("EnterGameNumKey", INT_MAX), INT_MAX);
  EXPECT_EQ(Prefs::GetInt("ClickInfo"), INT_MAX);
  disk.SetFull(false);
  RunSql(mStore, "UPDATE prefs SET value = 20 WHERE key = 'kHardMaxLevelKey'; INSERT INTO prefs VALUES('Page', 7)");
  Prefs::SetInt("HadPlay", 888);
  const Rows expected{{"kHardMaxLevelKey", 20}, {"kSimplyMaxLevelKey", 3}, {"EnterGameNumKey", INT_MAX},
                      {"ClickInfo", INT_MAX},   {"AbleMusic", 888},          {"HadPlay", 888},
                      {"Page", 7}};
  EXPECT_EQ(ReadStore(mStore), expected);
  EXPECT_EQ(Prefs::GetInt("kHardMaxLevelKey"), 20);
}

TEST(PrefsDataDirTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* mXdg;  // nullptr: unset
    const char* mExpected;
  };
  const Case cases[] = {
      {"/data/me", "/data/me/idiom-hunt"},
      {nullptr, "/home/me/.local/share/idiom-hunt"},
      {"", "/home/me/.local/share/idiom-hunt"},
      {"relative/dir", "/home/me/.local/share/idiom-hunt"},
  };
  ScopedEnv home("HOME", "/home/me");
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.mXdg);
    EXPECT_EQ(Prefs::DefaultDataDir("idiom-hunt"), fs::path(c.mExpected)) << (c.mXdg ? c.mXdg : "unset");
  }
  // A relative or missing HOME is ignored for the user's home in the password database.
  const passwd* user = getpwuid(getuid());
  const fs::path fromDatabase = user && user->pw_dir && fs::path(user->pw_dir).is_absolute()
                                    ? fs::path(user->pw_dir) / ".local/share/idiom-hunt"
                                    : fs::path();
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  for (const char* relative : {"relative/home", "", "."}) {
    ScopedEnv home("HOME", relative);
    EXPECT_EQ(Prefs::DefaultDataDir("idiom-hunt"), fromDatabase) << relative;
  }
}

// The writer: key "k" + n % 50 gets the value n; -1 - n goes down the pipe before SetInt and n
// once it returned.
[[noreturn]] void RunWriter(const fs::path& pDir, int pFirst, int pPipe) {
  if (!Prefs::Open(pDir)) _exit(3);
  for (int n = pFirst;; ++n) {
    const int starting = -1 - n;
    if (write(pPipe, &starting, sizeof starting) != sizeof starting) _exit(4);
    Prefs::SetInt("k" + std::to_string(n % 50), n);
    if (write(pPipe, &n, sizeof n) != sizeof n) _exit(4);
  }
}

// Reads reports until pWanted more have come or the writer is gone; false at the end of the pipe.
bool ReadReports(int pPipe, int pWanted, std::vector<int>& pReports) {
  size_t target = pReports.size() + static_cast<size_t>(pWanted);
  while (pReports.size() < target) {
    int n = 0;
    ssize_t got = read(pPipe, &n, sizeof n);
    // Zero means that every write end is closed, which here is the case once the child is dead and
    // the pipe is drained.
    if (got == 0) return false;
    // A read that failed, for instance because a signal interrupted it, is tried again.
    if (got != sizeof n) continue;
    pReports.push_back(n);
  }
  return true;
}

TEST_F(PrefsTest, WriterKilledAtRandomMomentsLosesNothingItFinished) {
  constexpr int kKills = 200;
  constexpr int kKeys = 50;
  std::mt19937 rng(20240601);
  std::array<int, kKeys> expected;  // -1: never written
  expected.fill(-1);
  int first = 0;
  int checks = 0, landed = 0, rolledBack = 0, midWrite = 0;
  const auto start = std::chrono::steady_clock::now();

  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(mDir, first, fds[1]);
    }
    close(fds[1]);
    // Let it finish 0 to 6 writes (with 0 it may still be opening the store), then kill it
    // within the next 4 ms, which lands inside a write most of the time.
    std::vector<int> reports;
    bool alive = ReadReports(fds[0], 2 * std::uniform_int_distribution<int>(0, 6)(rng), reports);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
    ::kill(pid, SIGKILL);
    while (ReadReports(fds[0], 1, reports)) {
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(alive && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended by itself, status " << status;

    // A kill between a write's two reports came inside the write.
    midWrite += !reports.empty() && reports.back() < 0;
    int lastDone = -1;
    for (int n : reports) {
      if (n < 0) continue;
      expected[n % kKeys] = n;
      lastDone = n;
    }
    const int inFlight = lastDone < 0 ? first : lastDone + 1;
    Log::Capture log;
    ASSERT_TRUE(Prefs::Open(mDir));
    ASSERT_EQ(ErrorCount(log), 0) << "kill " << kill;
    for (int key = 0; key < kKeys; ++key) {
      const std::string name = "k" + std::to_string(key);
      const int value = Prefs::HasKey(name) ? Prefs::GetInt(name) : -1;
      const bool isInFlightKey = inFlight % kKeys == key;
      if (isInFlightKey && value == inFlight) {
        ++landed;
      } else {
        if (isInFlightKey) ++rolledBack;
        ASSERT_EQ(value, expected[key]) << "kill " << kill << ", key " << name << ", in flight " << inFlight;
      }
      expected[key] = value;
      ++checks;
    }
    Prefs::Close();
    first = inFlight + 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%d kills (%d inside a write), %d values checked, %d writes in flight landed, "
      "%d did not, %d writes, %.1f s\n",
      kKills, midWrite, checks, landed, rolledBack, first, seconds);
  RecordProperty("kills", kKills);
  RecordProperty("checks", checks);
  EXPECT_GT(midWrite, 0);
}


// A store that is copied elsewhere after each write (as the browser's copy is) only ever copies
// a finished store: the listener runs after the commit, with no journal beside the file, and
// the file alone holds every value written so far.
TEST_F(PrefsTest, TheWriteListenerSeesEveryCommittedWriteAndNoJournal) {
  ASSERT_TRUE(Prefs::Open(mDir, Prefs::Journal::kRollback));
  std::vector<std::optional<Rows>> copies;
  bool journalSeen = false;
  Prefs::SetWriteListener([&] {
    journalSeen = journalSeen || fs::exists(mStore.string() + "-journal");
    fs::path copy = mRoot / "copy.sqlite3";
    fs::copy_file(mStore, copy, fs::copy_options::overwrite_existing);
    copies.push_back(ReadStore(copy));
  });
  Prefs::SetInt("Level", 3);
  Prefs::SetInt("Score", 120);
  Prefs::DeleteKey("Level");
  Prefs::SetWriteListener(nullptr);
  EXPECT_FALSE(journalSeen);
  EXPECT_EQ(copies, (std::vector<std::optional<Rows>>{
                        Rows{{"Level", 3}}, Rows{{"Level", 3}, {"Score", 120}}, Rows{{"Score", 120}}}));
}

}  // namespace
}  // namespace platform

namespace platform {

// GoogleTest finds this through the namespace of FoundWord, so it stands in platform itself and
// not in the unnamed namespace.
void PrintTo(const Prefs::FoundWord& pWord, std::ostream* pOut) {
  *pOut << pWord.mWord << "/" << pWord.mDifficulty << "/" << pWord.mFirstFound;
}

namespace {

using Found = std::vector<Prefs::FoundWord>;

int StoredFoundRows(const fs::path& pStore) {
  sqlite3* db = nullptr;
  // Remains -1 if the store cannot be opened or has no such table, so neither can pass for an
  // empty list.
  int rows = -1;
  if (sqlite3_open_v2(pStore.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(db, "SELECT count(*) FROM found_words",
                 [](void* pRows, int, char** pValues, char**) {
                   *static_cast<int*>(pRows) = std::atoi(pValues[0]);
                   // Any other value would make sqlite3_exec stop with an error.
                   return 0;
                 },
                 &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

TEST_F(PrefsTest, FoundWordsAreStoredOnceWithTheirFirstFindAndSurviveARestart) {
  ErrorLogGuard::Expect("cannot write the stored preferences");
  FullDisk disk;
  ASSERT_TRUE(Prefs::Open(mDir));
  EXPECT_TRUE(Prefs::AddFoundWord("一心一意", 1, 1000));
  EXPECT_FALSE(Prefs::AddFoundWord("一心一意", 3, 2000));
  EXPECT_TRUE(Prefs::AddFoundWord("三心二意", 2, 3000));
  EXPECT_FALSE(Prefs::AddFoundWord("", 2, 3000));
  EXPECT_EQ(StoredFoundRows(mStore), 2);

  // Another copy of the game found a word earlier: its find is the one kept, in its place.
  RunSql(mStore, "INSERT INTO found_words VALUES('五湖四海', 3, 500)");
  EXPECT_TRUE(Prefs::AddFoundWord("五湖四海", 1, 4000));
  const Found expected{{"五湖四海", 3, 500}, {"一心一意", 1, 1000}, {"三心二意", 2, 3000}};
  EXPECT_EQ(Prefs::GetFoundWords(), expected);

  // A find while the store refuses writes reaches it with the next write.
  disk.SetFull(true);
  EXPECT_TRUE(Prefs::AddFoundWord("七上八下", 2, 5000));
  disk.SetFull(false);
  Prefs::SetInt("HadPlay", 888);
  EXPECT_EQ(StoredFoundRows(mStore), 4);

  Prefs::Close();
  EXPECT_TRUE(Prefs::GetFoundWords().empty());
  ASSERT_TRUE(Prefs::Open(mDir));
  Found after = expected;
  after.push_back({"七上八下", 2, 5000});
  EXPECT_EQ(Prefs::GetFoundWords(), after);
  EXPECT_TRUE(Prefs::IsFoundWord("七上八下"));
  EXPECT_FALSE(Prefs::AddFoundWord("七上八下", 1, 9000));
}

// Finds in a book whose dates run every way (another copy's clock ahead, a copy that found a
// word earlier) each go to their place, oldest first, and the store keeps the same order.
TEST_F(PrefsTest, FindsTakeTheirPlaceInTheBookWhateverTheDates) {
  ASSERT_TRUE(Prefs::Open(mDir));
  RunSql(mStore, "INSERT INTO found_words VALUES('天长地久', 1, 9000), ('地久天长', 2, 7000)");
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(mDir));
  EXPECT_TRUE(Prefs::AddFoundWord("一心一意", 1, 8000));
  EXPECT_TRUE(Prefs::AddFoundWord("三心二意", 1, 1000));
  EXPECT_TRUE(Prefs::AddFoundWord("五湖四海", 3, 9000));  // the same time: in the order of the words
  EXPECT_TRUE(Prefs::AddFoundWord("七上八下", 2, 9500));
  RunSql(mStore, "UPDATE found_words SET first_found = 500, difficulty = 3 WHERE word = '七上八下'");
  Prefs::SetInt("HadPlay", 1);  // a write that finds nothing of the book to change
  RunSql(mStore, "INSERT INTO found_words VALUES('四海为家', 1, 600)");
  EXPECT_TRUE(Prefs::AddFoundWord("四海为家", 2, 9900));  // stored earlier by another copy
  const Found expected{{"四海为家", 1, 600},     {"三心二意", 1, 1000}, {"地久天长", 2, 7000},
                       {"一心一意", 1, 8000},    {"五湖四海", 3, 9000}, {"天长地久", 1, 9000},
                       {"七上八下", 2, 9500}};
  EXPECT_EQ(Prefs::GetFoundWords(), expected);
  for (const Prefs::FoundWord& word : expected) EXPECT_TRUE(Prefs::IsFoundWord(word.mWord)) << word.mWord;
  // The next run reads the store: 七上八下 as the other copy stored it.
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(mDir));
  Found stored = expected;
  stored.erase(stored.begin() + 6);
  stored.insert(stored.begin(), {"七上八下", 3, 500});
  EXPECT_EQ(Prefs::GetFoundWords(), stored);
}

TEST_F(PrefsTest, DamagedFoundWordsMoveTheStoreAsideAndTheValuesGoOn) {
  ErrorLogGuard::Expect("are damaged");
  const std::pair<const char*, const char*> damages[] = {
      {"wrong columns", "DROP TABLE found_words; CREATE TABLE found_words(word TEXT PRIMARY KEY)"},
      {"a text difficulty", "INSERT INTO found_words VALUES('一心一意', 'hard', 1000)"},
      {"a date in words", "INSERT INTO found_words VALUES('一心一意', 1, 'yesterday')"},
      {"bytes for a word", "INSERT INTO found_words VALUES(X'00ff', 1, 1000)"},
      {"more words than a book holds",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i <= 100000) "
       "INSERT INTO found_words SELECT 'w' || i, 1, 4102444800000 + i FROM n"},
      {"a word longer than an idiom", "INSERT INTO found_words VALUES(printf('%.*c', 65, 'x'), 1, 1000)"},
      {"a check of its own",
       "DROP TABLE found_words; CREATE TABLE found_words(word TEXT PRIMARY KEY NOT NULL, difficulty INTEGER NOT "
       "NULL, first_found INTEGER NOT NULL CHECK(first_found < 0)) WITHOUT ROWID"},
  };
  for (const auto& [name, sql] : damages) {
    SCOPED_TRACE(name);
    fs::remove_all(mDir);
    ASSERT_TRUE(Prefs::Open(mDir));
    Prefs::SetInt("kHardMaxLevelKey", 7);
    Prefs::AddFoundWord("三心二意", 2, 3000);
    Prefs::Close();
    RunSql(mStore, sql);
    const std::string bytes = ReadBytes(mStore);

    Log::Capture log;
    ASSERT_TRUE(Prefs::Open(mDir));
    std::vector<fs::path> aside = AsideFiles(mDir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    EXPECT_TRUE(ErrorMentions(log, "found_words", aside[0].string()));
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(Prefs::GetFoundWords().empty());
    EXPECT_EQ(Prefs::GetInt("kHardMaxLevelKey"), 7);
    // The new store holds the values already, before any write of this run.
    EXPECT_EQ(ReadStore(mStore), (Rows{{"kHardMaxLevelKey", 7}}));
    EXPECT_EQ(StoredFoundRows(mStore), 0);
    Prefs::Close();
  }
}

// Another copy puts its whole store file in place of this one's, as a browser tab copies its
// store over another tab's: nothing either copy had is lost, and this copy learns the other's.
TEST_F(PrefsTest, AStoreFilePutInPlaceIsMergedAndNothingOfEitherCopyIsLost) {
  ASSERT_TRUE(Prefs::Open(mDir));
  Prefs::RaiseInt("kHardMaxLevelKey", 3);
  Prefs::RaiseInt("kSimplyMaxLevelKey", 6);
  Prefs::SetInt("AbleMusic", 1);
  Prefs::AddFoundWord("一心一意", 1, 1000);
  Prefs::AddFoundWord("三心二意", 2, 3000);
  // The other copy's file: a higher hard record, a setting this copy never touched, a word of
  // its own and an earlier find of one of ours; it lacks the rest.
  const fs::path other = mRoot / "other.sqlite3";
  RunSql(other, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                "CREATE TABLE found_words(word TEXT PRIMARY KEY NOT NULL, difficulty INTEGER NOT NULL, "
                "first_found INTEGER NOT NULL) WITHOUT ROWID;"
                "INSERT INTO prefs VALUES('kHardMaxLevelKey', 10), ('kSimplyMaxLevelKey', 2), ('AbleMusic', 0),"
                "('AbleSound', 0);"
                "INSERT INTO found_words VALUES('五湖四海', 3, 2000), ('三心二意', 3, 500)");
  fs::rename(other, mStore);

  EXPECT_TRUE(Prefs::Rejoin());
  const Rows merged{{"kHardMaxLevelKey", 10}, {"kSimplyMaxLevelKey", 6}, {"AbleMusic", 1}, {"AbleSound", 0}};
  EXPECT_EQ(ReadStore(mStore), merged);
  const Found found{{"三心二意", 3, 500}, {"一心一意", 1, 1000}, {"五湖四海", 3, 2000}};
  EXPECT_EQ(Prefs::GetFoundWords(), found);
  EXPECT_EQ(Prefs::GetInt("kHardMaxLevelKey"), 10);
  EXPECT_EQ(StoredFoundRows(mStore), 3);

  // The directory deleted: the next write puts every value and every word back.
  fs::remove_all(mDir);
  Prefs::SetInt("Page", 2);
  Rows again = merged;
  again["Page"] = 2;
  EXPECT_EQ(ReadStore(mStore), again);
  EXPECT_EQ(StoredFoundRows(mStore), 3);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(mDir));
  EXPECT_EQ(Prefs::GetFoundWords(), found);
}

// Stores the game made in earlier versions: the first held the table of values alone, made
// without "if not exists"; both spellings of the statement are the game's own.
TEST_F(PrefsTest, StoresOfEarlierVersionsOpenWithTheirValues) {
  const char* const earlier[] = {
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID; "
      "CREATE TABLE IF NOT EXISTS found_words(word TEXT PRIMARY KEY NOT NULL, difficulty INTEGER NOT NULL, "
      "first_found INTEGER NOT NULL) WITHOUT ROWID",
  };
  for (const char* schema : earlier) {
    SCOPED_TRACE(schema);
    fs::remove_all(mDir);
    fs::create_directories(mDir);
    RunSql(mStore, std::string(schema) + "; INSERT INTO prefs VALUES('kHardMaxLevelKey', 9)");
    Log::Capture log;
    ASSERT_TRUE(Prefs::Open(mDir));
    EXPECT_EQ(Prefs::GetInt("kHardMaxLevelKey"), 9);
    EXPECT_TRUE(Prefs::AddFoundWord("一心一意", 1, 1000));
    EXPECT_EQ(StoredFoundRows(mStore), 1);
    EXPECT_TRUE(AsideFiles(mDir).empty());
    EXPECT_EQ(ErrorCount(log), 0);
    Prefs::Close();
  }
}

}  // namespace
}  // namespace platform
