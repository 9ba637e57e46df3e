#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The full dictionary of the current script: every idiom a player may find on a board, not
// only the hidden ones.
class WordData_AllWords {
 public:
  static inline std::vector<std::u16string> mWordList;

  // Empties the dictionary, then reads the one of the current language.
  static void Init();
  static void Init_Simplified();
  static void Init_Traditional();

  // Whether pWord is an entry of mWordList. Answered from a hash set of the entries, rebuilt
  // whenever the list has changed since the last question; the answer is that of a scan.
  static bool IsHave(const std::u16string& pWord);

 private:
  static inline std::unordered_set<std::u16string> mWordSet;
  static inline const std::u16string* mSetSource = nullptr;
  static inline size_t mSetSourceSize = 0;
  static inline std::uint64_t mSetSourceReading = 0;
};
