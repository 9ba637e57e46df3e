#include "platform/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// One table, one row per key. Without a rowid the rows live in the key's b-tree alone.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

std::map<std::string, int> sValues;
// Keys set or deleted since Open: memory wins over the store for them when the store is read late.
std::set<std::string> sChanged;
fs::path sDir;  // empty: memory only
sqlite3* sDb = nullptr;
sqlite3_stmt* sReplace = nullptr;
sqlite3_stmt* sDelete = nullptr;
// The store file that sDb has open, to notice when the file or its directory is replaced.
dev_t sDev = 0;
ino_t sIno = 0;
bool sLoaded = false;   // the store's rows have been taken into memory since Open
bool sInSync = false;   // the store holds exactly the values in memory, so one-row writes suffice
bool sFailing = false;  // the current outage has been logged
std::function<void()> sWriteListener;  // told of every committed write

fs::path StorePath() { return sDir / Prefs::kFileName; }

bool IsDamage(int pCode) {
  int primary = pCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* pDb, int pCode) {
  std::string text = pDb ? sqlite3_errmsg(pDb) : sqlite3_errstr(pCode);
  if (pDb && (sqlite3_system_errno(pDb) != 0)) {
    text += " (";
    text += std::strerror(sqlite3_system_errno(pDb));
    text += ")";
  }
  return text;
}

void Disconnect() {
  sqlite3_finalize(sReplace);
  sqlite3_finalize(sDelete);
  sReplace = sDelete = nullptr;
  sqlite3_close(sDb);
  sDb = nullptr;
  sInSync = false;
}

enum class Check { kGood, kDamaged, kFailed };

struct CheckResult {
  Check mCheck = Check::kGood;
  std::string mReason;
  std::map<std::string, int> mRows;
};

// SQLite will not write the file although the file system would: its header forbids writes.
bool HeaderForbidsWrites(sqlite3* pDb) {
  const char* file = sqlite3_db_filename(pDb, "main");
  return sqlite3_db_readonly(pDb, "main") == 1 && file && *file && ::access(file, W_OK) == 0;
}

// The checks run fixed, sound statements on a small file, so a plain error there comes from the
// file itself (a format this SQLite cannot read, a schema that does not load or that asks for
// absurd amounts of memory, a header that forbids writes): that file is damage too, or the game
// would never keep a value again.
CheckResult Fail(sqlite3* pDb, int pCode) {
  int primary = pCode & 0xff;
  bool damaged = IsDamage(pCode) || primary == SQLITE_ERROR || primary == SQLITE_NOMEM ||
                 (pCode == SQLITE_READONLY && HeaderForbidsWrites(pDb));
  return {damaged ? Check::kDamaged : Check::kFailed, Describe(pDb, pCode), {}};
}

// Runs pSql and hands each row to pRow; the first error comes back as the result.
template <typename RowFn>
std::optional<CheckResult> Query(sqlite3* pDb, const char* pSql, RowFn pRow) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(pDb, pSql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return Fail(pDb, rc);
  std::optional<CheckResult> result;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    result = pRow(stmt);
    if (result) break;
  }
  if (!result && rc != SQLITE_DONE) result = Fail(pDb, rc);
  sqlite3_finalize(stmt);
  return result;
}

CheckResult Damaged(std::string pReason) { return {Check::kDamaged, std::move(pReason), {}}; }

std::string ColumnText(sqlite3_stmt* pStmt, int pColumn) {
  const unsigned char* text = sqlite3_column_text(pStmt, pColumn);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(pStmt, pColumn)))
              : std::string();
}

bool SameWord(const std::string& pA, const char* pB) { return strcasecmp(pA.c_str(), pB) == 0; }

// Checks that pDb is a sound store of ours (creating the table in an empty file) and reads it.
CheckResult CheckStore(sqlite3* pDb) {
  std::string verdict;
  if (auto bad = Query(pDb, "PRAGMA integrity_check", [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
        if (verdict.empty()) verdict = ColumnText(s, 0);
        return std::nullopt;
      }))
    return *bad;
  if (verdict != "ok") return Damaged("integrity check: " + verdict);

  std::vector<std::string> tables;
  if (auto bad = Query(pDb, "SELECT name FROM sqlite_master WHERE type = 'table'",
                       [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
                         tables.push_back(ColumnText(s, 0));
                         return std::nullopt;
                       }))
    return *bad;
  if (tables.empty()) {
    // A new file, or one whose creation was cut short before its first commit.
    int rc = sqlite3_exec(pDb, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(pDb, rc);
    return {};
  }
  if (std::find(tables.begin(), tables.end(), "prefs") == tables.end())
    return Damaged("not a preferences store: it has no table prefs");

  std::vector<std::string> shape;
  if (auto bad = Query(pDb, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
        shape.push_back(ColumnText(s, 1) + " " + ColumnText(s, 2) + " pk" + ColumnText(s, 5));
        return std::nullopt;
      }))
    return *bad;
  if (shape.size() != 2 || !SameWord(shape[0], "key TEXT pk1") || !SameWord(shape[1], "value INTEGER pk0")) {
    std::string found;
    for (const std::string& column : shape) found += (found.empty() ? "" : ", ") + column;
    return Damaged("the table prefs has the wrong columns: " + found);
  }

  CheckResult result;
  if (auto bad =
          Query(pDb, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER)
              return Damaged("a row that is not a text key with an integer value");
            sqlite3_int64 value = sqlite3_column_int64(s, 1);
            if (value < INT_MIN || value > INT_MAX)
              return Damaged("the value of " + ColumnText(s, 0) + " is out of range");
            result.mRows[ColumnText(s, 0)] = static_cast<int>(value);
            return std::nullopt;
          }))
    return *bad;
  // A store that only reads would lose every change.
  if (HeaderForbidsWrites(pDb)) return Damaged("its header forbids writing it");
  return result;
}

// Renames without ever replacing an existing file; EEXIST when pTo is taken.
bool RenameNoReplace(const fs::path& pFrom, const fs::path& pTo) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, pFrom.c_str(), AT_FDCWD, pTo.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without the flag: check first, which leaves only a narrow race.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(pTo, ec))) {
    errno = EEXIST;
    return false;
  }
  return std::rename(pFrom.c_str(), pTo.c_str()) == 0;
}

// Moves the damaged store (and whatever journal it left) beside it to
// "prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS", with a counter when that name is taken, so nothing of
// it is ever lost. False, with the reason, when it cannot be moved.
bool MoveAside(const std::string& pReason, std::string& pError) {
  const fs::path path = StorePath();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path.string() + ".corrupt-" + stamp;
  fs::path aside = base;
  bool moved = false;
  for (int n = 2; n < 10000; ++n) {
    std::error_code ec;
    bool journalNameFree = !fs::exists(fs::symlink_status(aside.string() + "-journal", ec));
    if (journalNameFree && RenameNoReplace(path, aside)) {
      moved = true;
      break;
    }
    if (journalNameFree && errno != EEXIST) break;
    aside = base + "-" + std::to_string(n);
  }
  if (!moved) {
    pError = "the store " + path.string() + " is damaged (" + pReason + ") and cannot be moved to " +
             aside.string() + ": " + std::strerror(errno);
    return false;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const fs::path from = path.string() + suffix;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(from, ec))) RenameNoReplace(from, aside.string() + suffix);
  }
  Log::Error("the stored preferences in " + path.string() + " are damaged (" + pReason +
             "); moved the file to " + aside.string() + " and started a new store");
  return true;
}

bool StoreFileUnchanged() {
  struct stat st {};
  return ::stat(StorePath().c_str(), &st) == 0 && st.st_dev == sDev && st.st_ino == sIno;
}

// Opens the store, creating its directory and file when missing; moves a damaged file aside and
// starts a new one. Takes the store's rows into memory when they have not been read since Open.
// Returns the reason when there is no usable store.
std::optional<std::string> Connect() {
  std::error_code ec;
  fs::create_directories(sDir, ec);
  if (ec || !fs::is_directory(sDir, ec))
    return "cannot create the directory " + sDir.string() + (ec ? ": " + ec.message() : ": not a directory");
  const fs::path path = StorePath();
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      // The system error SQLite keeps is that of its last fallback, so name the likely cause.
      std::string reason = "cannot open " + path.string() + ": " + sqlite3_errmsg(db);
      if (::access(sDir.c_str(), W_OK | X_OK) != 0)
        reason += std::string(" (the directory is not writable: ") + std::strerror(errno) + ")";
      sqlite3_close(db);
      return reason;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    CheckResult check = CheckStore(db);
    if (check.mCheck == Check::kFailed) {
      sqlite3_close(db);
      return "cannot read " + path.string() + ": " + check.mReason;
    }
    if (check.mCheck == Check::kDamaged) {
      sqlite3_close(db);
      std::string error;
      if (!MoveAside(check.mReason, error)) return error;
      continue;
    }
    // A commit reaches the disk before the call returns; the rollback journal makes it atomic.
    // Set only once the file is known sound: leaving another journal mode rewrites its header.
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      sqlite3_close(db);
      return "the store " + path.string() + " vanished while it was opened";
    }
    if (sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                           SQLITE_PREPARE_PERSISTENT, &sReplace, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &sDelete,
                           nullptr) != SQLITE_OK) {
      std::string reason = "cannot prepare the store " + path.string() + ": " + sqlite3_errmsg(db);
      sDb = db;
      Disconnect();
      return reason;
    }
    sDb = db;
    sDev = st.st_dev;
    sIno = st.st_ino;
    sInSync = false;
    if (!sLoaded) {
      for (auto& [key, value] : check.mRows)
        if (!sChanged.count(key)) sValues[key] = value;
      sLoaded = true;
      sInSync = sChanged.empty();
    }
    return std::nullopt;
  }
  return "the store " + path.string() + " is damaged again right after it was replaced";
}

// SQLITE_OK, or the failing code with its description in pError.
int WriteRow(const std::string& pKey, std::string& pError) {
  auto it = sValues.find(pKey);
  sqlite3_stmt* stmt = it == sValues.end() ? sDelete : sReplace;
  sqlite3_bind_text(stmt, 1, pKey.data(), static_cast<int>(pKey.size()), SQLITE_STATIC);
  if (it != sValues.end()) sqlite3_bind_int(stmt, 2, it->second);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) pError = Describe(sDb, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Makes the store hold exactly the values in memory, in one transaction.
int WriteAll(std::string& pError) {
  int rc = sqlite3_exec(sDb, "BEGIN IMMEDIATE; DELETE FROM prefs", nullptr, nullptr, nullptr);
  for (auto it = sValues.begin(); rc == SQLITE_OK && it != sValues.end(); ++it)
    rc = WriteRow(it->first, pError);
  if (rc == SQLITE_OK) rc = sqlite3_exec(sDb, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (pError.empty()) pError = Describe(sDb, rc);
    sqlite3_exec(sDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

void ReportFailure(const std::string& pReason) {
  if (sFailing) return;
  sFailing = true;
  Log::Error("cannot write the stored preferences: " + pReason +
             "; the values are kept in memory and written as soon as the store can be written");
}

// Writes the change of pKey (nullptr: everything) to the store, reconnecting first when the
// store was lost; after any lost write everything is written.
void Persist(const std::string* pKey) {
  if (sDir.empty()) return;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A deleted or replaced directory must not swallow writes into a file nobody can reach.
    if (sDb && !StoreFileUnchanged()) Disconnect();
    if (!sDb) {
      if (auto reason = Connect()) {
        ReportFailure(*reason);
        return;
      }
    }
    std::string error;
    int rc = (sInSync && pKey) ? WriteRow(*pKey, error) : WriteAll(error);
    if (rc == SQLITE_OK) {
      sInSync = true;
      if (sWriteListener) sWriteListener();
      if (sFailing) {
        sFailing = false;
        Log::Info("the stored preferences are written again to " + StorePath().string());
      }
      return;
    }
    Disconnect();
    // Damage found while writing: the next Connect moves the file aside; try that at once.
    if (!IsDamage(rc) || attempt == 1) {
      ReportFailure("writing " + StorePath().string() + ": " + error);
      return;
    }
  }
}

struct CloseAtExit {
  ~CloseAtExit() { Disconnect(); }
} sCloseAtExit;

}  // namespace

void Prefs::SetWriteListener(std::function<void()> pListener) { sWriteListener = std::move(pListener); }

bool Prefs::Open(const fs::path& pDataDir) {
  Close();
  sDir = pDataDir;
  if (auto reason = Connect()) {
    sFailing = true;
    Log::Error("cannot open the stored preferences: " + *reason +
               "; the values are kept in memory and written as soon as the store can be written");
    return false;
  }
  return true;
}

void Prefs::Close() {
  Disconnect();
  sDir.clear();
  sValues.clear();
  sChanged.clear();
  sLoaded = false;
  sFailing = false;
}

int Prefs::GetInt(const std::string& pKey, int pDefault) {
  auto it = sValues.find(pKey);
  return it == sValues.end() ? pDefault : it->second;
}

void Prefs::SetInt(const std::string& pKey, int pValue) {
  sValues[pKey] = pValue;
  sChanged.insert(pKey);
  Persist(&pKey);
}

bool Prefs::HasKey(const std::string& pKey) { return sValues.count(pKey) != 0; }

void Prefs::DeleteKey(const std::string& pKey) {
  bool had = sValues.erase(pKey) != 0;
  sChanged.insert(pKey);
  // A store not read yet may still hold the key.
  if (had || !sLoaded) Persist(&pKey);
}

void Prefs::DeleteAll() {
  sValues.clear();
  sChanged.clear();
  // Whatever an unread store holds is dropped too.
  sLoaded = true;
  sInSync = false;
  Persist(nullptr);
}

fs::path Prefs::DefaultDataDir() {
  // Relative paths in the variable are to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "idiom-hunt";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
    home = user->pw_dir;
  }
  if (home.empty()) return fs::path("idiom-hunt");
  return fs::path(home) / ".local" / "share" / "idiom-hunt";
}

}  // namespace platform
