#pragma once
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The sensitive keywords of the current script, and whether a text could spell one: a text
// contains a keyword when every character of the keyword occurs in it, as often as in the
// keyword, in any order and at any distance. The board generator keeps every board clear
// of them.
class WordFilter {
 public:
  // Empties the list, reads the keywords of the current language, then Listen().
  static void Init();
  static void Init_Simplified();
  static void Init_Traditional();
  // Empties the list, reads the given group texts as keywords, then Listen().
  static void InitFromGroups(std::span<const std::u16string_view> pGroups);
  // Reports keywords longer than 3 characters and keywords that occur twice.
  static void Listen();

  static bool IsWordHaveKeyWord(const std::u16string& pWord, const std::u16string& pKeyWord);
  static bool IsCharInKeyWord(char16_t pChar);
  // True when pWord contains no keyword; the first keyword it contains (in list order) is
  // logged.
  static bool IsWordAble(const std::u16string& pWord);
  static bool IsSingleWordAble(const std::u16string& pWord);

  static const std::vector<std::u16string>& GetWordList() { return mWordList; }

 private:
  static void BuildIndex();

  static inline std::vector<std::u16string> mWordList;
  static inline std::vector<char16_t> mKeyWordCharList;
  // Positions in mWordList of the keywords that begin with a character, ascending. A text can
  // only contain a keyword whose first character it holds, so IsWordAble tests just these,
  // in list order, and finds the same first keyword as a scan of the whole list.
  static inline std::unordered_map<char16_t, std::vector<int>> mFirstCharIndex;
  static inline std::vector<int> mEmptyKeyWords;
  static inline std::vector<int> mCandidates;
};
