#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The playable idioms of the current script: the idioms a board may hide and the pool its
// filler characters come from. Also owns the reader of the built-in list text format: group
// texts of entries separated by "," or "，", spaces ignored.
class WordData {
 public:
  static inline std::vector<std::u16string> mWordList;

  // Reads the keyword list, the dictionary and the playable list of the current language.
  static void Init();
  // Reads them again if the playable list was not there at the last reading (a browser's lists
  // come behind the menu, before any level starts); the draws and the dictionary ask first.
  static void ReadIfMissing();
  static void Init_Simplified();
  static void Init_Traditional();

  // Appends the entries of the group texts to pList; with pIsChenk every entry of pList is
  // checked afterwards and the malformed ones are reported (they stay in the list).
  static void PutStrGroupToList(std::span<const std::u16string_view> pWords, std::vector<std::u16string>& pList,
                                bool pIsChenk);
  // The built-in arrays of group texts, as views for the reader.
  static std::vector<std::u16string_view> Groups(const char16_t* const* pGroups, int pCount);
  static bool IsLegal(const std::u16string& pWord);
  // Rises with every reading into any list; the indexes over the lists compare it to know
  // whether a list may have been refilled.
  static std::uint64_t GetReadingNum() { return mReadingNum; }

  // A random playable idiom of the given length (any length when there is none); none when
  // the list is empty.
  static std::optional<std::u16string> GetTargetWord(std::int32_t pWordLenght);
  // A random playable idiom; none when the list is empty.
  static std::optional<std::u16string> GetRandWord();
  // One random character of a random playable idiom, as a one-character text; none when the
  // list is empty.
  static std::optional<std::u16string> GetOneRandWord();

 private:
  // The entries of mWordList of length mSnapLength, in list order. Kept between calls and
  // rebuilt only when the list or the length asked for changes: the draw from it is the same
  // as from a list filtered afresh.
  static inline std::vector<std::u16string> mSnapList;
  static inline std::int32_t mSnapLength = -1;
  static inline const std::u16string* mSnapSource = nullptr;
  static inline size_t mSnapSourceSize = 0;
  static inline std::uint64_t mSnapSourceReading = 0;
  static inline std::uint64_t mReadingNum = 0;
  static inline bool mMissing = false;
};
