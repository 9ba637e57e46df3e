#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "support/GameProcess.h"
#include "support/TestGame.h"

// Several copies of the game playing at once on one data directory: whatever order their writes
// land in, no record and no counter in the store ever goes down, and the store ends with the
// best record any copy reached.
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, long long>;

// The store's rows as another reader sees them; empty while the store is not there yet.
Rows ReadRows(const fs::path& pStore) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(pStore.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

TEST(SharedStoreTest, ThreeBotsOnOneStoreNeverLowerARecordOrACounter) {
  constexpr int kCopies = 3;
  const fs::path root = MakeTempDir("idiom-hunt-shared");
  const fs::path data = root / "data";
  fs::create_directories(data);
  std::string script;
  for (int k = 0; k < kCopies; ++k) {
    const std::string out = Quote((root / ("out" + std::to_string(k))).string());
    script += "(" + Quote(IDIOM_HUNT_BINARY) + " --headless --autoplay 100 --network online --seed 1" +
              std::to_string(k) + " --data-dir " + Quote(data.string()) + " >" + out + " 2>&1; echo $? >>" + out +
              ") & ";
  }
  script += "wait";
  std::atomic<bool> done = false;
  std::thread copies([&] {
    std::system(script.c_str());
    done = true;
  });

  const char* const growing[] = {"kSimplyMaxLevelKey", "kMediumMaxLevelKey", "kHardMaxLevelKey", "EnterGameNumKey"};
  Rows highest;
  int reads = 0;
  std::string fell;
  while (!done) {
    const Rows rows = ReadRows(data / "prefs.sqlite3");
    ++reads;
    for (const char* key : growing) {
      auto it = rows.find(key);
      if (it == rows.end()) continue;
      if (it->second < highest[key] && fell.empty())
        fell = std::string(key) + " fell from " + std::to_string(highest[key]) + " to " + std::to_string(it->second);
      highest[key] = std::max(highest[key], it->second);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  copies.join();
  EXPECT_EQ(fell, "");
  EXPECT_GT(reads, 10);

  // Each copy's summary names the records it saw last; the store holds at least the best.
  const Rows final = ReadRows(data / "prefs.sqlite3");
  const std::regex records(R"(records ([0-9]+)/([0-9]+)/([0-9]+))");
  for (int k = 0; k < kCopies; ++k) {
    const std::string out = ReadAll(root / ("out" + std::to_string(k)));
    SCOPED_TRACE(out);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(out, match, records));
    EXPECT_TRUE(out.ends_with("\n0\n")) << "the bot found a broken rule";
    EXPECT_GE(final.at("kSimplyMaxLevelKey"), std::stoll(match[1]));
    EXPECT_GE(final.at("kMediumMaxLevelKey"), std::stoll(match[2]));
    EXPECT_GE(final.at("kHardMaxLevelKey"), std::stoll(match[3]));
  }
  for (const char* key : growing) EXPECT_GE(final.at(key), highest[key]) << key;
  fs::remove_all(root);
}

}  // namespace
