/*
 * Parses the built-in list texts into word vectors and draws random entries from the playable one.
 * PutStrGroupToList also serves the dictionary and the keyword filter, and each call raises
 * mReadingNum, by which cached copies notice a refill. A draw first retries a reading that left
 * the playable list empty, which reloads all three lists, and returns nothing if it is still
 * empty.
 */
#include "board/WordData.h"

#include <string>

#include "board/Manager.h"
#include "board/WordListTexts.h"
#include "board/WordData_AllWords.h"
#include "board/WordFilter.h"
#include "frame/GameDefine.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Utf.h"

namespace {
// A new game in the same process starts from these values again.
const bool kResets = platform::ProcessState::OnReset([] { WordData::mWordList.clear(); });
}  // namespace

using platform::Log;
using platform::Utf;

void WordData::Init() {
  mWordList.clear();
  WordFilter::Init();
  WordData_AllWords::Init();
  if (GameDefine::kLauguage == GameLauguage::kChineseSimplified) {
    Init_Simplified();
  } else {
    Init_Traditional();
  }
  // Only the playable list counts here: an empty dictionary or keyword list alone causes no
  // rereading.
  mMissing = mWordList.empty();
}

void WordData::ReadIfMissing() {
  if (mMissing) Init();
}

void WordData::Init_Simplified() { PutStrGroupToList(WordListTexts::Playable(true), mWordList, true); }

void WordData::Init_Traditional() { PutStrGroupToList(WordListTexts::Playable(false), mWordList, true); }

std::vector<std::u16string_view> WordData::Groups(const char16_t* const* pGroups, int pCount) {
  return std::vector<std::u16string_view>(pGroups, pGroups + pCount);
}

// Entries are appended, so a caller that wants a fresh list clears it first. The check at the end
// covers all of pList, including entries from earlier calls.
void WordData::PutStrGroupToList(std::span<const std::u16string_view> pWords, std::vector<std::u16string>& pList,
                                 bool pIsChenk) {
  ++mReadingNum;
  // Entries longer than the side held in kMaxX at the moment of reading are dropped. A negative
  // side is turned into 0 because the cast would make it a huge limit.
  const size_t maxLength = Manager::kMaxX < 0 ? 0 : static_cast<size_t>(Manager::kMaxX);
  std::u16string entry;
  for (std::u16string_view group : pWords) {
    // Spaces are dropped before the text is cut, so only the two commas separate entries.
    entry.clear();
    // The loop runs one step past the end and supplies a comma there, so the last entry is stored
    // without a trailing separator and groups never run together. "ab, cd,,e" gives "ab", "cd" and
    // "e"; the empty piece is skipped.
    for (size_t i = 0; i <= group.size(); ++i) {
      char16_t c = i < group.size() ? group[i] : u',';
      if (c == u' ') continue;
      if (c != u',' && c != u'，') {
        entry += c;
        continue;
      }
      if (!entry.empty() && entry.size() <= maxLength) pList.push_back(entry);
      entry.clear();
    }
  }
  Log::Debug("词语的总数为: " + std::to_string(pList.size()));
  if (!pIsChenk) return;
  for (const std::u16string& word : pList) {
    if (!IsLegal(word)) Log::Error("这个词语不合规: " + Utf::ToUtf8(word));
  }
}

bool WordData::IsLegal(const std::u16string& pWord) {
  if (pWord.size() != 4) {
    Log::Error("这不是成语:  " + Utf::ToUtf8(pWord));
    return false;
  }
  for (char16_t c : pWord) {
    if (c == u' ' || c == u',' || c == u'，') return false;
  }
  // The length is 4 by now, so this asks whether the current side is at least 4.
  return Manager::kMaxX >= static_cast<std::int32_t>(pWord.size());
}

std::optional<std::u16string> WordData::GetTargetWord(std::int32_t pWordLenght) {
  ReadIfMissing();
  if (mWordList.empty()) return std::nullopt;
  if (pWordLenght > 0) {
    // The buffer address and size alone would miss a refill that lands in the same memory with as
    // many entries; the reading number catches that.
    if (mSnapLength != pWordLenght || mSnapSource != mWordList.data() || mSnapSourceSize != mWordList.size() ||
        mSnapSourceReading != mReadingNum) {
      mSnapList.clear();
      for (const std::u16string& word : mWordList) {
        if (word.size() == static_cast<size_t>(pWordLenght)) mSnapList.push_back(word);
      }
      mSnapLength = pWordLenght;
      mSnapSource = mWordList.data();
      mSnapSourceSize = mWordList.size();
      mSnapSourceReading = mReadingNum;
    }
    if (!mSnapList.empty()) {
      return mSnapList[static_cast<size_t>(GameDefine::GetRandNum(0, static_cast<std::int32_t>(mSnapList.size())))];
    }
    Log::Debug("没有找到指定长度的词语，返回一个随机词语");
  }
  // Also reached when no entry has the length asked for, so a caller that needs that length must
  // check the result.
  return GetRandWord();
}

std::optional<std::u16string> WordData::GetRandWord() {
  ReadIfMissing();
  if (mWordList.empty()) return std::nullopt;
  return mWordList[static_cast<size_t>(GameDefine::GetRandNum(0, static_cast<std::int32_t>(mWordList.size())))];
}

// Draws twice, first an idiom and then a position in it, so characters shared by several idioms
// come up more often. With even draws from "abcd" and "aefg", "a" has a chance of 1/4 and "b" 1/8.
std::optional<std::u16string> WordData::GetOneRandWord() {
  std::optional<std::u16string> word = GetRandWord();
  if (!word || word->empty()) return std::nullopt;
  return GameDefine::CharToString((*word)[static_cast<size_t>(GameDefine::GetRandNum(0, static_cast<std::int32_t>(word->size())))]);
}
