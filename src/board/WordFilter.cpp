/*
 * Decides whether a text is clear of a list of keywords. A keyword counts as contained when all
 * its characters, repeats included, occur in the text in whatever order and with gaps between
 * them. IsWordAble uses an index by first character to pick the keywords worth that full test. The
 * index stores positions in mWordList, so it has to be rebuilt after every refill. The tests share
 * static scratch lists, so they must not run concurrently.
 */
#include "board/WordFilter.h"

#include <algorithm>

#include "board/WordData.h"
#include "board/lists/WordLists.h"
#include "frame/GameDefine.h"
#include "platform/Log.h"
#include "platform/Utf.h"

using platform::Log;
using platform::Utf;

void WordFilter::Init() {
  mWordList.clear();
  if (GameDefine::kLauguage == GameLauguage::kChineseSimplified) {
    Init_Simplified();
  } else {
    Init_Traditional();
  }
  Listen();
}

void WordFilter::Init_Simplified() {
  // Keywords are not idioms: the four-character check does not apply.
  WordData::PutStrGroupToList(WordData::Groups(wordlists::kKeywordsSimplified, wordlists::kKeywordsSimplifiedCount),
                              mWordList, false);
  BuildIndex();
}

void WordFilter::Init_Traditional() {
  WordData::PutStrGroupToList(
      WordData::Groups(wordlists::kKeywordsTraditional, wordlists::kKeywordsTraditionalCount), mWordList, false);
  BuildIndex();
}

void WordFilter::InitFromGroups(std::span<const std::u16string_view> pGroups) {
  mWordList.clear();
  WordData::PutStrGroupToList(pGroups, mWordList, false);
  BuildIndex();
  Listen();
}

void WordFilter::BuildIndex() {
  mFirstCharIndex.clear();
  mEmptyKeyWords.clear();
  for (int i = 0; i < static_cast<int>(mWordList.size()); ++i) {
    const std::u16string& keyWord = mWordList[static_cast<size_t>(i)];
    if (keyWord.empty()) mEmptyKeyWords.push_back(i);
    else mFirstCharIndex[keyWord[0]].push_back(i);
  }
}

// Only reports: long and repeated keywords stay in the list. Comparing every pair grows with the
// square of the list, so 1000 keywords take 499,500 comparisons.
void WordFilter::Listen() {
  for (size_t i = 0; i < mWordList.size(); ++i) {
    if (mWordList[i].size() > 3) {
      Log::Error("似乎有问题: " + Utf::ToUtf8(mWordList[i]) + "    位置: " + std::to_string(i));
    }
  }
  for (size_t i = 0; i < mWordList.size(); ++i) {
    for (size_t j = i + 1; j < mWordList.size(); ++j) {
      if (mWordList[i] == mWordList[j]) {
        Log::Error("有重复的词: " + Utf::ToUtf8(mWordList[i]) + "  位置: " + std::to_string(i) + "  , " +
                   std::to_string(j));
      }
    }
  }
}

// For the keyword "aba", the text "baxa" matches b, a and a, a count of 3, and is a hit; "abx"
// reaches only 2 and is not.
bool WordFilter::IsWordHaveKeyWord(const std::u16string& pWord, const std::u16string& pKeyWord) {
  mKeyWordCharList.assign(pKeyWord.begin(), pKeyWord.end());
  size_t count = 0;
  for (char16_t c : pWord) {
    if (IsCharInKeyWord(c)) ++count;
  }
  // Each match uses up one keyword character, so the count cannot exceed the keyword's length. An
  // empty keyword gives 0 < 0 and therefore hits.
  if (count < pKeyWord.size()) return false;
  Log::RoutineError(Utf::ToUtf8(pWord) + " 包含了关键词: " + Utf::ToUtf8(pKeyWord));
  return true;
}

bool WordFilter::IsCharInKeyWord(char16_t pChar) {
  auto it = std::find(mKeyWordCharList.begin(), mKeyWordCharList.end(), pChar);
  if (it == mKeyWordCharList.end()) return false;
  // Removing the matched character keeps a repeat in the text from counting twice; otherwise "aa"
  // would contain "ab".
  mKeyWordCharList.erase(it);
  return true;
}

// Looking up first characters misses nothing, because a hit needs every character of the keyword,
// its first included, to be in the text.
bool WordFilter::IsWordAble(const std::u16string& pWord) {
  // The keywords that could be contained, in list order: an empty keyword is in every text.
  mCandidates = mEmptyKeyWords;
  for (char16_t c : pWord) {
    auto it = mFirstCharIndex.find(c);
    if (it != mFirstCharIndex.end()) mCandidates.insert(mCandidates.end(), it->second.begin(), it->second.end());
  }
  if (mCandidates.empty()) return true;
  // A character repeated in the text adds its keywords twice. Sorting puts the positions back in
  // list order, so the first hit logged is the earliest in the list, and lets unique drop the
  // repeats.
  std::sort(mCandidates.begin(), mCandidates.end());
  mCandidates.erase(std::unique(mCandidates.begin(), mCandidates.end()), mCandidates.end());
  for (int i : mCandidates) {
    if (IsWordHaveKeyWord(pWord, mWordList[static_cast<size_t>(i)])) return false;
  }
  return true;
}

// Tests the length alone; the keyword list is not consulted.
bool WordFilter::IsSingleWordAble(const std::u16string& pWord) {
  if (pWord.size() == 1) return true;
  // A candidate refused, like a keyword hit: the draw simply takes another.
  Log::RoutineError("不是单字: " + Utf::ToUtf8(pWord));
  return false;
}
