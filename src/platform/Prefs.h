#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The stored preferences: integers by key that outlive the process, kept in an SQLite file in
// the player's data directory. Every value is also held in memory, so reads never touch the
// disk; every change is written at once in a transaction of its own, so a crash leaves either
// the old value or the new one. A damaged store is moved aside and a new one started. When the
// store cannot be written the values stay in memory, one error is logged, and every later
// change tries again and then writes all the values. Before Open (and after Close) the values
// live in memory only, which is what tests of other classes get. Main thread only.
//
// Other copies of the game may share the data directory. A plain SetInt is the last word on
// its key; records and counters, which only grow, go through RaiseInt and AddInt, which read
// and write the stored value in one transaction, so no copy ever lowers what another stored.
class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // How a commit is made atomic. A write-ahead log beside the file syncs once a commit, where
  // the rollback journal syncs several times; but until the log is folded back, committed
  // values live in it and not in the file alone. A store copied elsewhere as one file after
  // each write (a browser's) keeps the rollback journal, so that the file holds every commit.
  enum class Journal { kWriteAhead, kRollback };

  // Loads the store in pDataDir, creating the directory and the store when missing; the values
  // held so far are dropped. False (with the reason in the error log) when the values live in
  // memory only for now.
  static bool Open(const std::filesystem::path& pDataDir, Journal pJournal = Journal::kWriteAhead);
  // Writes every value to the store now. When another copy put its own store file in place of
  // this one's (a browser tab copying its store over another's), that file's values and found
  // words are merged first, as when two copies share one file: records and counters keep the
  // larger, the found words are the union, this copy's own changes stand. False when the
  // store cannot be written (the values stay in memory).
  static bool Rejoin();
  // Closes the store and forgets the values.
  static void Close();

  // A missing key reads pDefault.
  static int GetInt(const std::string& pKey, int pDefault = 0);
  static void SetInt(const std::string& pKey, int pValue);
  // Keeps the larger of the stored value and pValue; returns the value kept.
  static int RaiseInt(const std::string& pKey, int pValue);
  // Adds pStep (0 or more) to the stored value, stopping at INT_MAX; returns the new value.
  static int AddInt(const std::string& pKey, int pStep);
  // GetInt after reading the key from the store again, for a decision that must see what
  // other copies wrote; a key that only grows keeps the larger of memory and store.
  static int ReadInt(const std::string& pKey, int pDefault = 0);
  // How many times a read or write found a value that another copy of the game had stored.
  static long GetOutsideChanges();
  static bool HasKey(const std::string& pKey);
  static void DeleteKey(const std::string& pKey);
  // Deletes every value; the found words stay.
  static void DeleteAll();

  // Called after every write that reached the store (its transaction committed), for stores
  // that must be copied elsewhere to last, such as a browser's. Never inside a transaction.
  static void SetWriteListener(std::function<void()> pListener);

  // The words the player has found, each once with the difficulty it was found at and the time
  // of its first find (ms since 1970), in a table of their own in the same store. When two copies
  // of the game found a word, the earlier find is kept. Damaged found words move the store file
  // aside like any damage, and the store's values go on in the new file.
  struct FoundWord {
    std::string mWord;
    int mDifficulty = 0;
    long long mFirstFound = 0;
    bool operator==(const FoundWord&) const = default;
  };
  // The most words, and the longest word, a store may hold: a book holds each idiom the game
  // knows (fewer than 10,000, in two scripts) at most once, in a dozen bytes. A store beyond
  // them was not made by the game; read whole it would cost memory and time at every find.
  static constexpr size_t kMaxFoundWords = 100000;
  static constexpr int kMaxFoundWordBytes = 64;
  // Stores pWord unless it was found before; true when it is new.
  static bool AddFoundWord(const std::string& pWord, int pDifficulty, long long pWhen);
  // Oldest find first.
  static const std::vector<FoundWord>& GetFoundWords();
  static bool IsFoundWord(const std::string& pWord);

  // The game's folder pGameFolder in $XDG_DATA_HOME, or in ~/.local/share of $HOME or of the
  // user's entry in the password database; empty when there is no absolute home to use.
  static std::filesystem::path DefaultDataDir(const std::string& pGameFolder);
};

}  // namespace platform
