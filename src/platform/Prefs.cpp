#include "platform/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/DamagedFile.h"
#include "platform/Log.h"
#include "platform/XdgFolder.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Everything the game makes in its store, each with the statement that makes it. A store that
// holds any other object (a trigger, a view, an index, a table of someone else's) was changed by
// another program and is treated as damaged; an object of this list that a store lacks (a store
// of an older version of the game) is made when the store is opened. A new table goes here.
struct StoreObject {
  const char* mType;
  const char* mName;
  const char* mCreate;
};
constexpr StoreObject kStoreObjects[] = {
    // One row per key. Without a rowid the rows live in the key's b-tree alone.
    {"table", "prefs", "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID"},
    // One row per word found, with the difficulty and the time (ms since 1970) of its first find.
    {"table", "found_words",
     "CREATE TABLE IF NOT EXISTS found_words(word TEXT PRIMARY KEY NOT NULL, difficulty INTEGER NOT NULL, "
     "first_found INTEGER NOT NULL) WITHOUT ROWID"},
};

const StoreObject* FindStoreObject(const std::string& pType, const std::string& pName) {
  for (const StoreObject& object : kStoreObjects)
    if (pType == object.mType && pName == object.mName) return &object;
  return nullptr;
}

// How a write treats the value already in the store, which another copy of the game on the same
// data directory may have written since this one read it.
enum class RowWrite {
  kReplace,  // the value in memory replaces the stored one
  kRaise,    // the larger of the two is kept
  kAdd,      // the stored value grows by the same step as the one in memory did
  kDelete,
};

std::map<std::string, int> sValues;
// Keys set or deleted since Open: memory wins over the store for them when the store is read late.
std::set<std::string> sChanged;
// Keys that only grow (records, counters): wherever memory and store meet, the larger is kept.
std::set<std::string> sGrowing;
bool sClearStore = false;  // DeleteAll has not reached the store yet
long sOutsideChanges = 0;  // writes that found a value another process had stored
// The words found, oldest first; the time of each word's first find, which with the word is its
// place in sFound; the words the store has not taken yet.
std::vector<Prefs::FoundWord> sFound;
std::unordered_map<std::string, long long> sFoundWhen;
std::set<std::string> sFoundUnwritten;
fs::path sDir;  // empty: memory only
Prefs::Journal sJournal = Prefs::Journal::kWriteAhead;
sqlite3* sDb = nullptr;
sqlite3_stmt* sReplace = nullptr;
sqlite3_stmt* sRaise = nullptr;
sqlite3_stmt* sAdd = nullptr;
sqlite3_stmt* sKeep = nullptr;
sqlite3_stmt* sDelete = nullptr;
sqlite3_stmt* sSelect = nullptr;
sqlite3_stmt* sAddFound = nullptr;
// The store file that sDb has open, to notice when the file or its directory is replaced.
dev_t sDev = 0;
ino_t sIno = 0;
bool sLoaded = false;   // the store's rows have been taken into memory since Open
bool sRejoined = false; // the store file was replaced since it was last written: write everything
bool sInSync = false;   // every change in memory has reached the store, so one-row writes suffice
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
  for (sqlite3_stmt** stmt : {&sReplace, &sRaise, &sAdd, &sKeep, &sDelete, &sSelect, &sAddFound}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close(sDb);
  sDb = nullptr;
  sInSync = false;
}

enum class Check { kGood, kDamaged, kFailed };

struct CheckResult {
  Check mCheck = Check::kGood;
  std::string mReason;
  std::map<std::string, int> mRows;
  std::vector<Prefs::FoundWord> mFound;
  // Only the found words are damaged: mRows holds the sound values, to be kept in the new store.
  bool mValuesSound = false;
};

// SQLite will not write the file although the file system would: its header forbids writes.
bool HeaderForbidsWrites(sqlite3* pDb) {
  const char* file = sqlite3_db_filename(pDb, "main");
  return sqlite3_db_readonly(pDb, "main") == 1 && file && *file && ::access(file, W_OK) == 0;
}

// The checks run fixed, sound statements on a small file, so a plain error there comes from the
// file itself (a format this SQLite cannot read, a schema that does not load, that asks for
// absurd amounts of memory or holds absurdly long names, a header that forbids writes): that
// file is damage too, or the game would never keep a value again.
CheckResult Fail(sqlite3* pDb, int pCode) {
  int primary = pCode & 0xff;
  bool damaged = IsDamage(pCode) || primary == SQLITE_ERROR || primary == SQLITE_NOMEM || primary == SQLITE_TOOBIG ||
                 (pCode == SQLITE_READONLY && HeaderForbidsWrites(pDb));
  return {damaged ? Check::kDamaged : Check::kFailed, Describe(pDb, pCode), {}, {}, false};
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

CheckResult Damaged(std::string pReason) { return {Check::kDamaged, std::move(pReason), {}, {}, false}; }


std::string ColumnText(sqlite3_stmt* pStmt, int pColumn) {
  const unsigned char* text = sqlite3_column_text(pStmt, pColumn);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(pStmt, pColumn)))
              : std::string();
}

// The columns of pTable as "name TYPE pkN", joined by ", ", or the error that stopped the query.
std::optional<CheckResult> TableShape(sqlite3* pDb, const std::string& pTable, std::string& pShape) {
  const std::string sql = "PRAGMA table_info(" + pTable + ")";
  return Query(pDb, sql.c_str(), [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
    pShape += (pShape.empty() ? "" : ", ") + ColumnText(s, 1) + " " + ColumnText(s, 2) + " pk" + ColumnText(s, 5);
    return std::nullopt;
  });
}

bool SameWord(const std::string& pA, const char* pB) { return strcasecmp(pA.c_str(), pB) == 0; }

// A CREATE statement in one spelling: lower case, no quotes around names, no "if not exists"
// (SQLite keeps the statement without it), one space between words and none beside brackets
// and commas. Two statements that read alike make the same table.
std::string NormalStatement(const std::string& pSql) {
  std::string out;
  bool space = false;
  for (char c : pSql) {
    if (c == '"' || c == '`' || c == '[' || c == ']') continue;
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = true;
      continue;
    }
    bool tight = c == '(' || c == ')' || c == ',' || (!out.empty() && (out.back() == '(' || out.back() == ','));
    if (space && !out.empty() && !tight) out += ' ';
    space = false;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (size_t at = out.find("if not exists "); at != std::string::npos) out.erase(at, 14);
  return out;
}

// Damage unless pTable was made by the game's own statement: a constraint, a default or a
// collation of another program's would refuse or change the game's writes, and the columns
// alone do not show them.
std::optional<CheckResult> CheckStatement(sqlite3* pDb, const char* pTable, std::string& pWhy) {
  std::string made;
  const std::string sql = std::string("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '") + pTable + "'";
  if (auto bad = Query(pDb, sql.c_str(), [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
        made = ColumnText(s, 0);
        return std::nullopt;
      }))
    return bad;
  const StoreObject* own = FindStoreObject("table", pTable);
  if (own && NormalStatement(made) != NormalStatement(own->mCreate)) {
    constexpr size_t kQuoted = 160;
    pWhy = "was not made by the game: " + made.substr(0, kQuoted) + (made.size() > kQuoted ? "..." : "");
  }
  return std::nullopt;
}

using StoreObjects = std::vector<std::pair<std::string, std::string>>;  // type, name

bool Holds(const StoreObjects& pObjects, const std::string& pType, const std::string& pName) {
  return std::find(pObjects.begin(), pObjects.end(), std::pair<std::string, std::string>(pType, pName)) !=
         pObjects.end();
}

// quick_check reads every page, row and cell as integrity_check does, but does not match each
// index entry against its table row: the part that grows with the idiom book, and the one that
// made the check the costliest step of the start in a browser.
std::optional<CheckResult> CheckIntegrity(sqlite3* pDb) {
  std::string verdict;
  if (auto bad = Query(pDb, "PRAGMA quick_check", [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
        if (verdict.empty()) verdict = ColumnText(s, 0);
        return std::nullopt;
      }))
    return bad;
  if (verdict != "ok") return Damaged("integrity check: " + verdict);
  return std::nullopt;
}

// Reads what the store holds into pObjects; damage when it holds anything the game did not make.
std::optional<CheckResult> CheckObjects(sqlite3* pDb, StoreObjects& pObjects) {
  if (auto bad = Query(pDb, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
        pObjects.emplace_back(ColumnText(s, 0), ColumnText(s, 1));
        return std::nullopt;
      }))
    return bad;
  if (!pObjects.empty() && !Holds(pObjects, "table", "prefs"))
    return Damaged("not a preferences store: it has no table prefs");
  for (const auto& [type, name] : pObjects) {
    // SQLite's own index of a key of one of our tables (no one else may use the prefix).
    bool ownIndex = type == "index" && name.rfind("sqlite_autoindex_", 0) == 0;
    if (!ownIndex && !FindStoreObject(type, name))
      return Damaged("it holds the " + type + " " + name + ", which the game did not make");
  }
  return std::nullopt;
}

std::optional<CheckResult> ReadValues(sqlite3* pDb, std::map<std::string, int>& pRows) {
  std::string shape;
  if (auto bad = TableShape(pDb, "prefs", shape)) return bad;
  if (!SameWord(shape, "key TEXT pk1, value INTEGER pk0"))
    return Damaged("the table prefs has the wrong columns: " + shape);
  std::string foreign;
  if (auto bad = CheckStatement(pDb, "prefs", foreign)) return bad;
  if (!foreign.empty()) return Damaged("the table prefs " + foreign);
  return Query(pDb, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER)
      return Damaged("a row that is not a text key with an integer value");
    sqlite3_int64 value = sqlite3_column_int64(s, 1);
    if (value < INT_MIN || value > INT_MAX) return Damaged("the value of " + ColumnText(s, 0) + " is out of range");
    pRows[ColumnText(s, 0)] = static_cast<int>(value);
    return std::nullopt;
  });
}

// A new file (or one whose creation was cut short before its first commit) gets every object;
// a store of an older version gets the ones it lacks. Another copy of the game may be making
// them at the same moment, hence one transaction and statements that allow for that.
std::optional<CheckResult> CreateMissing(sqlite3* pDb, const StoreObjects& pObjects) {
  bool missing = false;
  for (const StoreObject& object : kStoreObjects) missing = missing || !Holds(pObjects, object.mType, object.mName);
  if (!missing) return std::nullopt;
  int rc = sqlite3_exec(pDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const StoreObject& object : kStoreObjects)
    if (rc == SQLITE_OK) rc = sqlite3_exec(pDb, object.mCreate, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(pDb, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return std::nullopt;
  CheckResult failed = Fail(pDb, rc);
  sqlite3_exec(pDb, "ROLLBACK", nullptr, nullptr, nullptr);
  return failed;
}

// Damaged found words take the file aside too, but the sound values in pResult go on in the
// new store.
std::optional<CheckResult> ReadFoundWords(sqlite3* pDb, CheckResult& pResult) {
  auto foundDamaged = [&](const std::string& pWhy) {
    return CheckResult{Check::kDamaged, "the table found_words " + pWhy, std::move(pResult.mRows), {}, true};
  };
  std::string shape;
  if (auto bad = TableShape(pDb, "found_words", shape)) return bad;
  if (!SameWord(shape, "word TEXT pk1, difficulty INTEGER pk0, first_found INTEGER pk0"))
    return foundDamaged("has the wrong columns: " + shape);
  std::string foreign;
  if (auto bad = CheckStatement(pDb, "found_words", foreign)) return bad;
  if (!foreign.empty()) return foundDamaged(foreign);
  return Query(pDb, "SELECT word, difficulty, first_found FROM found_words",
               [&](sqlite3_stmt* s) -> std::optional<CheckResult> {
                 sqlite3_int64 difficulty = sqlite3_column_int64(s, 1);
                 if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER ||
                     sqlite3_column_type(s, 2) != SQLITE_INTEGER || difficulty < INT_MIN || difficulty > INT_MAX)
                   return foundDamaged("has a row that is not a word with two integers");
                 if (sqlite3_column_bytes(s, 0) > Prefs::kMaxFoundWordBytes)
                   return foundDamaged("has a word of more than " + std::to_string(Prefs::kMaxFoundWordBytes) +
                                       " bytes");
                 if (pResult.mFound.size() == Prefs::kMaxFoundWords)
                   return foundDamaged("has more than " + std::to_string(Prefs::kMaxFoundWords) + " words");
                 pResult.mFound.push_back({ColumnText(s, 0), static_cast<int>(difficulty),
                                           static_cast<long long>(sqlite3_column_int64(s, 2))});
                 return std::nullopt;
               });
}

// Checks that pDb is a sound store of ours (creating the tables in an empty file) and reads it.
// A file that holds nothing yet (pEmpty) has no pages to check.
CheckResult CheckStore(sqlite3* pDb, bool pEmpty) {
  if (!pEmpty) {
    if (auto bad = CheckIntegrity(pDb)) return *bad;
  }
  StoreObjects objects;
  if (auto bad = CheckObjects(pDb, objects)) return *bad;
  // The file is changed only once it has passed the checks, so a damaged one is moved aside as
  // it was found.
  CheckResult result;
  if (Holds(objects, "table", "prefs")) {
    if (auto bad = ReadValues(pDb, result.mRows)) return *bad;
  }
  if (auto bad = CreateMissing(pDb, objects)) return *bad;
  // A store that only reads would lose every change.
  if (HeaderForbidsWrites(pDb)) return Damaged("its header forbids writing it");
  if (auto bad = ReadFoundWords(pDb, result)) return *bad;
  return result;
}

bool FoundBefore(const Prefs::FoundWord& pA, const Prefs::FoundWord& pB) {
  return pA.mFirstFound != pB.mFirstFound ? pA.mFirstFound < pB.mFirstFound : pA.mWord < pB.mWord;
}

// The place of pWord in sFound, found by its first find; end() when it was never found.
std::vector<Prefs::FoundWord>::iterator FindFound(const std::string& pWord) {
  auto when = sFoundWhen.find(pWord);
  if (when == sFoundWhen.end()) return sFound.end();
  return std::lower_bound(sFound.begin(), sFound.end(), Prefs::FoundWord{pWord, 0, when->second}, FoundBefore);
}

// Puts pWord in its place in sFound: a find is inserted where it belongs, however the book's
// dates run, rather than the whole book sorted again.
void InsertFound(Prefs::FoundWord pWord) {
  sFoundWhen[pWord.mWord] = pWord.mFirstFound;
  auto at = std::upper_bound(sFound.begin(), sFound.end(), pWord, FoundBefore);
  sFound.insert(at, std::move(pWord));
}

// Takes the stored words into memory; a word found here too keeps the earlier find.
void MergeFound(const std::vector<Prefs::FoundWord>& pStored) {
  std::vector<Prefs::FoundWord> taken;
  for (const Prefs::FoundWord& stored : pStored) {
    auto when = sFoundWhen.find(stored.mWord);
    if (when != sFoundWhen.end() && when->second <= stored.mFirstFound) continue;
    // Found here later than in the store: the store's find takes its place.
    if (when != sFoundWhen.end()) sFound.erase(FindFound(stored.mWord));
    taken.push_back(stored);
  }
  for (Prefs::FoundWord& word : taken) {
    sFoundWhen[word.mWord] = word.mFirstFound;
    sFound.push_back(std::move(word));
  }
  std::stable_sort(sFound.begin(), sFound.end(), FoundBefore);
}

// Moves the damaged store (and whatever journal it left) aside, so nothing of it is ever lost.
// False, with the reason, when it cannot be moved.
bool MoveAside(const std::string& pReason, std::string& pError) {
  const fs::path path = StorePath();
  std::string why;
  std::optional<fs::path> aside = DamagedFile::MoveAside(path, {"-journal", "-wal", "-shm"}, why);
  if (!aside) {
    pError = "the store " + path.string() + " is damaged (" + pReason + ") and " + why;
    return false;
  }
  Log::Error("the stored preferences in " + path.string() + " are damaged (" + pReason + "); moved the file to " +
             aside->string() + " and started a new store");
  return true;
}

// A store not made yet, or whose making stopped before its first commit: no file, or an empty
// one with no journal beside it that could still bring pages back.
bool HoldsNothing(const fs::path& pPath) {
  std::error_code error;
  const auto size = fs::file_size(pPath, error);
  if (!error && size > 0) return false;
  if (error && fs::exists(pPath, error)) return false;
  for (const char* journal : {"-journal", "-wal"}) {
    if (fs::exists(pPath.string() + journal, error) || error) return false;
  }
  return true;
}

bool StoreFileUnchanged() {
  struct stat st {};
  return ::stat(StorePath().c_str(), &st) == 0 && st.st_dev == sDev && st.st_ino == sIno;
}

int WriteAll(std::string& pError);

// Prepares the statements every write and read uses on sDb; the reason, after disconnecting,
// when one cannot be prepared.
std::optional<std::string> PrepareStatements(const fs::path& pPath) {
  // The value a write keeps comes back, so that memory learns what other copies stored.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&sReplace, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2) RETURNING value"},
      {&sRaise,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = max(value, ?2) "
       "RETURNING value"},
      // ?2 is the value in memory after the step ?3, so the larger base grows by the step.
      {&sAdd,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
       "value = max(min(value + ?3, 2147483647), ?2) RETURNING value"},
      {&sKeep, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO NOTHING"},
      {&sDelete, "DELETE FROM prefs WHERE key = ?1"},
      {&sSelect, "SELECT value FROM prefs WHERE key = ?1"},
      // The earlier find of a word wins, whichever copy of the game stored it.
      {&sAddFound,
       "INSERT INTO found_words(word, difficulty, first_found) VALUES(?1, ?2, ?3) ON CONFLICT(word) DO UPDATE SET "
       "difficulty = CASE WHEN ?3 < first_found THEN ?2 ELSE difficulty END, first_found = min(first_found, ?3) "
       "RETURNING difficulty, first_found"},
  };
  for (const auto& [stmt, sql] : statements) {
    if (sqlite3_prepare_v3(sDb, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      std::string reason = "cannot prepare the store " + pPath.string() + ": " + sqlite3_errmsg(sDb);
      Disconnect();
      return reason;
    }
  }
  return std::nullopt;
}

// Takes the rows of a store just connected into memory, the first time since Open; pRescued,
// the sound values of a store moved aside, go on in the new one.
void TakeRows(CheckResult& pCheck, std::optional<std::map<std::string, int>>& pRescued) {
  if (!sLoaded) {
    if (pRescued) pCheck.mRows = std::move(*pRescued);
    MergeFound(pCheck.mFound);
    for (auto& [key, value] : pCheck.mRows) {
      if (!sChanged.count(key)) sValues[key] = value;
      else if (sGrowing.count(key) && sValues.count(key)) sValues[key] = std::max(sValues[key], value);
    }
    sLoaded = true;
    sInSync = !sRejoined && sChanged.empty() && sFoundUnwritten.empty();
    sRejoined = false;
  }
  if (pRescued) {
    std::string error;
    if (WriteAll(error) == SQLITE_OK) {
      sInSync = true;
      sFoundUnwritten.clear();
      Log::Info("the " + std::to_string(sValues.size()) + " stored values went on in the new store");
    }
  }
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
  std::optional<std::map<std::string, int>> rescued;  // the sound values of a store moved aside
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
    CheckResult check = CheckStore(db, HoldsNothing(path));
    if (check.mCheck == Check::kFailed) {
      sqlite3_close(db);
      return "cannot read " + path.string() + ": " + check.mReason;
    }
    if (check.mCheck == Check::kDamaged) {
      sqlite3_close(db);
      std::string error;
      if (!MoveAside(check.mReason, error)) return error;
      if (check.mValuesSound) rescued = std::move(check.mRows);
      continue;
    }
    // A commit reaches the disk before the call returns. Set only once the file is known sound:
    // changing the journal mode rewrites its header.
    sqlite3_exec(db,
                 sJournal == Prefs::Journal::kWriteAhead ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL"
                                                         : "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL",
                 nullptr, nullptr, nullptr);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      sqlite3_close(db);
      return "the store " + path.string() + " vanished while it was opened";
    }
    sDb = db;
    if (auto reason = PrepareStatements(path)) return reason;
    sDev = st.st_dev;
    sIno = st.st_ino;
    sInSync = false;
    TakeRows(check, rescued);
    return std::nullopt;
  }
  return "the store " + path.string() + " is damaged again right after it was replaced";
}

// Writes the row of pKey as pHow says, inside the caller's transaction, and takes the value the
// store kept into memory. SQLITE_OK, or the failing code with its description in pError.
int WriteRow(const std::string& pKey, RowWrite pHow, int pStep, std::string& pError) {
  auto it = sValues.find(pKey);
  if (it == sValues.end()) pHow = RowWrite::kDelete;
  sqlite3_stmt* stmt = pHow == RowWrite::kDelete  ? sDelete
                       : pHow == RowWrite::kRaise ? sRaise
                       : pHow == RowWrite::kAdd   ? sAdd
                                                  : sReplace;
  sqlite3_bind_text(stmt, 1, pKey.data(), static_cast<int>(pKey.size()), SQLITE_STATIC);
  if (it != sValues.end()) sqlite3_bind_int(stmt, 2, it->second);
  if (pHow == RowWrite::kAdd) sqlite3_bind_int(stmt, 3, pStep);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    int kept = sqlite3_column_int(stmt, 0);
    if (kept != it->second) {
      ++sOutsideChanges;
      it->second = kept;
    }
    rc = sqlite3_step(stmt);
  }
  if (rc != SQLITE_DONE) pError = Describe(sDb, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes the first find of pWord inside the caller's transaction and takes the row the store
// kept into memory.
int WriteFound(const std::string& pWord, std::string& pError) {
  auto it = FindFound(pWord);
  if (it == sFound.end()) return SQLITE_OK;
  Prefs::FoundWord found = *it;
  sqlite3_bind_text(sAddFound, 1, pWord.data(), static_cast<int>(pWord.size()), SQLITE_STATIC);
  sqlite3_bind_int(sAddFound, 2, found.mDifficulty);
  sqlite3_bind_int64(sAddFound, 3, found.mFirstFound);
  int rc = sqlite3_step(sAddFound);
  bool moved = false;
  if (rc == SQLITE_ROW) {
    int difficulty = sqlite3_column_int(sAddFound, 0);
    long long firstFound = sqlite3_column_int64(sAddFound, 1);
    if (difficulty != found.mDifficulty || firstFound != found.mFirstFound) {
      ++sOutsideChanges;
      found.mDifficulty = difficulty;
      found.mFirstFound = firstFound;
      moved = true;
    }
    rc = sqlite3_step(sAddFound);
  }
  if (rc != SQLITE_DONE) pError = Describe(sDb, rc);
  sqlite3_reset(sAddFound);
  sqlite3_clear_bindings(sAddFound);
  // The find another copy stored takes the place of this one's.
  if (moved) {
    sFound.erase(it);
    InsertFound(std::move(found));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs pWrite in one transaction that holds the store's write lock from its start, so that no
// other copy of the game writes between what this one reads and what it writes.
template <typename WriteFn>
int InTransaction(std::string& pError, WriteFn pWrite) {
  // With a write-ahead log the connection trusts the pages it holds for as long as no other
  // copy writes; dropped, they are read again, so a file damaged meanwhile is noticed here.
  sqlite3_db_release_memory(sDb);
  int rc = sqlite3_exec(sDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = pWrite();
  if (rc == SQLITE_OK) rc = sqlite3_exec(sDb, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (pError.empty()) pError = Describe(sDb, rc);
    sqlite3_exec(sDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

// Brings every value in memory into the store, in one transaction: this copy's own changes as
// they were made, records and counters as the larger of the two, and the values it only read
// where the store has none (another copy may have changed them since). After DeleteAll the
// store is emptied first.
int WriteAll(std::string& pError) {
  return InTransaction(pError, [&] {
    int rc = sClearStore ? sqlite3_exec(sDb, "DELETE FROM prefs", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (auto it = sValues.begin(); rc == SQLITE_OK && it != sValues.end(); ++it) {
      if (sGrowing.count(it->first)) {
        rc = WriteRow(it->first, RowWrite::kRaise, 0, pError);
      } else if (sChanged.count(it->first)) {
        rc = WriteRow(it->first, RowWrite::kReplace, 0, pError);
      } else {
        sqlite3_bind_text(sKeep, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(sKeep, 2, it->second);
        rc = sqlite3_step(sKeep);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(sKeep);
        sqlite3_clear_bindings(sKeep);
      }
    }
    for (auto it = sChanged.begin(); rc == SQLITE_OK && it != sChanged.end(); ++it)
      if (!sValues.count(*it)) rc = WriteRow(*it, RowWrite::kDelete, 0, pError);
    for (auto it = sFoundUnwritten.begin(); rc == SQLITE_OK && it != sFoundUnwritten.end(); ++it)
      rc = WriteFound(*it, pError);
    if (rc == SQLITE_OK) sClearStore = false;
    return rc;
  });
}

// The store file this copy wrote is gone or another took its place (the directory deleted, or
// another copy's file put there whole, as a browser tab puts its copy): the new file's rows are
// merged into memory as at a first read, and every value and found word is written to it again,
// since it may lack any of them.
void ForgetFile() {
  // The write-ahead log beside the file is this copy's, and would be read as the new file's:
  // it is emptied into the old file first.
  if (sDb) sqlite3_wal_checkpoint_v2(sDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  Disconnect();
  sLoaded = sClearStore;  // after DeleteAll, what the new file holds is dropped too
  sRejoined = true;
  for (const Prefs::FoundWord& word : sFound) sFoundUnwritten.insert(word.mWord);
}

void ReportFailure(const std::string& pReason) {
  if (sFailing) return;
  sFailing = true;
  Log::Error("cannot write the stored preferences: " + pReason +
             "; the values are kept in memory and written as soon as the store can be written");
}

// Writes the change of pKey, or the find of pFoundWord (both nullptr: everything), to the store,
// reconnecting first when the store was lost; after any lost write everything is written.
void Persist(const std::string* pKey, RowWrite pHow = RowWrite::kReplace, int pStep = 0,
             const std::string* pFoundWord = nullptr) {
  if (sDir.empty()) return;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A deleted or replaced directory must not swallow writes into a file nobody can reach.
    if (sLoaded && !StoreFileUnchanged()) ForgetFile();
    if (!sDb) {
      if (auto reason = Connect()) {
        ReportFailure(*reason);
        return;
      }
    }
    std::string error;
    bool oneRow = sInSync && (pKey || pFoundWord);
    int rc = !oneRow    ? WriteAll(error)
             : pKey     ? InTransaction(error, [&] { return WriteRow(*pKey, pHow, pStep, error); })
                        : InTransaction(error, [&] { return WriteFound(*pFoundWord, error); });
    if (rc == SQLITE_OK) {
      sInSync = true;
      if (!oneRow) sFoundUnwritten.clear();
      else if (pFoundWord) sFoundUnwritten.erase(*pFoundWord);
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

bool Prefs::Open(const fs::path& pDataDir, Journal pJournal) {
  Close();
  sDir = pDataDir;
  sJournal = pJournal;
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
  sGrowing.clear();
  sFound.clear();
  sFoundWhen.clear();
  sFoundUnwritten.clear();
  sClearStore = false;
  sLoaded = false;
  sRejoined = false;
  sFailing = false;
}

bool Prefs::Rejoin() {
  Persist(nullptr);
  return !sDir.empty() && !sFailing;
}

int Prefs::GetInt(const std::string& pKey, int pDefault) {
  auto it = sValues.find(pKey);
  return it == sValues.end() ? pDefault : it->second;
}

void Prefs::SetInt(const std::string& pKey, int pValue) {
  sValues[pKey] = pValue;
  sChanged.insert(pKey);
  sGrowing.erase(pKey);
  Persist(&pKey);
}

int Prefs::RaiseInt(const std::string& pKey, int pValue) {
  auto it = sValues.find(pKey);
  sValues[pKey] = it == sValues.end() ? pValue : std::max(it->second, pValue);
  sChanged.insert(pKey);
  sGrowing.insert(pKey);
  Persist(&pKey, RowWrite::kRaise);
  return sValues[pKey];
}

int Prefs::AddInt(const std::string& pKey, int pStep) {
  pStep = std::max(pStep, 0);
  int& value = sValues[pKey];
  value = value > INT_MAX - pStep ? INT_MAX : value + pStep;
  sChanged.insert(pKey);
  sGrowing.insert(pKey);
  Persist(&pKey, RowWrite::kAdd, pStep);
  return sValues[pKey];
}

int Prefs::ReadInt(const std::string& pKey, int pDefault) {
  if (!sDir.empty() && sInSync && sDb && StoreFileUnchanged()) {
    sqlite3_bind_text(sSelect, 1, pKey.data(), static_cast<int>(pKey.size()), SQLITE_STATIC);
    if (sqlite3_step(sSelect) == SQLITE_ROW) {
      int stored = sqlite3_column_int(sSelect, 0);
      auto it = sValues.find(pKey);
      int kept = it != sValues.end() && sGrowing.count(pKey) ? std::max(it->second, stored) : stored;
      if (it == sValues.end() || it->second != kept) ++sOutsideChanges;
      sValues[pKey] = kept;
    }
    sqlite3_reset(sSelect);
    sqlite3_clear_bindings(sSelect);
  }
  return GetInt(pKey, pDefault);
}

long Prefs::GetOutsideChanges() { return sOutsideChanges; }

bool Prefs::HasKey(const std::string& pKey) { return sValues.count(pKey) != 0; }

void Prefs::DeleteKey(const std::string& pKey) {
  bool had = sValues.erase(pKey) != 0;
  sChanged.insert(pKey);
  sGrowing.erase(pKey);
  // A store not read yet may still hold the key.
  if (had || !sLoaded) Persist(&pKey);
}

void Prefs::DeleteAll() {
  sValues.clear();
  sChanged.clear();
  sGrowing.clear();
  sClearStore = true;
  // Whatever an unread store holds is dropped too.
  sLoaded = true;
  sInSync = false;
  Persist(nullptr);
}

bool Prefs::AddFoundWord(const std::string& pWord, int pDifficulty, long long pWhen) {
  if (pWord.empty() || sFoundWhen.count(pWord)) return false;
  InsertFound({pWord, pDifficulty, pWhen});
  sFoundUnwritten.insert(pWord);
  Persist(nullptr, RowWrite::kReplace, 0, &pWord);
  return true;
}

const std::vector<Prefs::FoundWord>& Prefs::GetFoundWords() { return sFound; }

bool Prefs::IsFoundWord(const std::string& pWord) { return sFoundWhen.count(pWord) != 0; }

fs::path Prefs::DefaultDataDir(const std::string& pGameFolder) {
  return XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", pGameFolder);
}

}  // namespace platform
