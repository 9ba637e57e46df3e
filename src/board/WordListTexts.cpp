/*
 * Serves the word list queries of WordListTexts from arrays compiled into the program, so the
 * lists are there from the first call. Each call builds a new vector of views; the characters stay
 * in the arrays and are not copied.
 */
#include "board/WordListTexts.h"

#include "board/lists/PinyinLists.h"
#include "board/lists/WordLists.h"

namespace {
// Each pointer becomes a view whose length is found by scanning to the terminating zero, so every
// entry must be non-null and zero-terminated, and pCount must not exceed the array's length.
std::vector<std::u16string_view> Groups(const char16_t* const* pGroups, int pCount) {
  return std::vector<std::u16string_view>(pGroups, pGroups + pCount);
}
}  // namespace

std::vector<std::u16string_view> WordListTexts::Playable(bool pSimplified) {
  return pSimplified ? Groups(wordlists::kPlayableSimplified, wordlists::kPlayableSimplifiedCount)
                     : Groups(wordlists::kPlayableTraditional, wordlists::kPlayableTraditionalCount);
}

std::vector<std::u16string_view> WordListTexts::Dictionary(bool pSimplified) {
  return pSimplified ? Groups(wordlists::kDictionarySimplified, wordlists::kDictionarySimplifiedCount)
                     : Groups(wordlists::kDictionaryTraditional, wordlists::kDictionaryTraditionalCount);
}

std::vector<std::u16string_view> WordListTexts::Renamed() {
  return Groups(wordlists::kRenamedIdioms, wordlists::kRenamedIdiomsCount);
}

std::vector<std::string_view> WordListTexts::Pinyin() {
  return std::vector<std::string_view>(wordlists::kDictionaryPinyin,
                                       wordlists::kDictionaryPinyin + wordlists::kDictionaryPinyinCount);
}
