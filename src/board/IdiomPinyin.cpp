#include "board/IdiomPinyin.h"

#include <algorithm>
#include <string_view>

#include "board/lists/PinyinLists.h"
#include "board/lists/WordLists.h"
#include "platform/Log.h"
#include "platform/Utf.h"

namespace {
// The letters of pinyin with tone marks (and ü), in UTF-8, by their plain letter.
struct Marks {
  std::string_view mMarked;
  char mLetter;
};
constexpr Marks kMarks[] = {{"āáǎà", 'a'}, {"ēéěè", 'e'}, {"īíǐì", 'i'}, {"ōóǒò", 'o'},
                            {"ūúǔù", 'u'}, {"üǖǘǚǜ", 'v'}, {"ńňǹ", 'n'}, {"ḿ", 'm'}};

// The entries of a built-in list in order. The board reads and checks the lists itself; this
// reading only needs the positions, and leaves the board's reading count alone.
std::vector<std::u16string> ReadList(const char16_t* const* pGroups, int pCount) {
  std::vector<std::u16string> list;
  std::u16string entry;
  for (int g = 0; g < pCount; ++g) {
    for (const char16_t* c = pGroups[g];; ++c) {
      if (*c == u' ') continue;
      if (*c != u',' && *c != u'，' && *c != 0) {
        entry += *c;
        continue;
      }
      if (!entry.empty()) list.push_back(std::move(entry));
      entry.clear();
      if (*c == 0) break;
    }
  }
  return list;
}
}  // namespace

std::vector<std::string> IdiomPinyin::TonelessSyllables(std::string_view pPinyin) {
  std::vector<std::string> syllables(1);
  for (size_t i = 0; i < pPinyin.size();) {
    unsigned char c = static_cast<unsigned char>(pPinyin[i]);
    if (c == ' ') {
      if (!syllables.back().empty()) syllables.emplace_back();
      ++i;
    } else if (c < 0x80) {
      syllables.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      ++i;
    } else {
      const size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
      const std::string_view letter = pPinyin.substr(i, length);
      for (const Marks& marks : kMarks)
        if (marks.mMarked.find(letter) != std::string_view::npos) syllables.back() += marks.mLetter;
      i += length;
    }
  }
  if (syllables.back().empty()) syllables.pop_back();
  return syllables;
}

void IdiomPinyin::Build() {
  std::vector<std::u16string> simplified =
      ReadList(wordlists::kDictionarySimplified, wordlists::kDictionarySimplifiedCount);
  std::vector<std::u16string> traditional =
      ReadList(wordlists::kDictionaryTraditional, wordlists::kDictionaryTraditionalCount);
  const size_t count = static_cast<size_t>(wordlists::kDictionaryPinyinCount);
  if (simplified.size() != count || traditional.size() != count)
    platform::Log::Error("拼音表与词典长度不符: " + std::to_string(count) + " / " +
                         std::to_string(simplified.size()) + " / " + std::to_string(traditional.size()));
  const size_t n = std::min({count, simplified.size(), traditional.size()});
  sReadings.resize(n);
  sPositions.reserve(2 * n);
  std::unordered_map<std::u16string_view, int> firstTraditional;
  firstTraditional.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    Reading& reading = sReadings[i];
    reading.mSimplified = std::move(simplified[i]);
    reading.mTraditional = std::move(traditional[i]);
    reading.mPinyin = wordlists::kDictionaryPinyin[i];
    reading.mSyllables = TonelessSyllables(reading.mPinyin);
    const int position = static_cast<int>(i);
    // The simplified texts go in first and in order, so the map holds each one's first position.
    reading.mFirstSimplified = sPositions.try_emplace(platform::Utf::ToUtf8(reading.mSimplified), position).first->second;
    reading.mFirstTraditional = firstTraditional.try_emplace(reading.mTraditional, position).first->second;
  }
  for (size_t i = 0; i < n; ++i)
    sPositions.try_emplace(platform::Utf::ToUtf8(sReadings[i].mTraditional), static_cast<int>(i));
}

int IdiomPinyin::PositionOf(std::u16string_view pIdiom) {
  if (sReadings.empty()) Build();
  return PositionOf(platform::Utf::ToUtf8(pIdiom));
}

int IdiomPinyin::PositionOf(const std::string& pUtf8Idiom) {
  if (sReadings.empty()) Build();
  auto it = sPositions.find(pUtf8Idiom);
  return it == sPositions.end() ? -1 : it->second;
}

const IdiomPinyin::Reading& IdiomPinyin::At(int pPosition) {
  if (sReadings.empty()) Build();
  return sReadings.at(static_cast<size_t>(pPosition));
}

int IdiomPinyin::Count() {
  if (sReadings.empty()) Build();
  return static_cast<int>(sReadings.size());
}

const std::string& IdiomPinyin::PinyinOf(std::u16string_view pIdiom) {
  static const std::string kNone;
  int position = PositionOf(pIdiom);
  return position < 0 ? kNone : sReadings[static_cast<size_t>(position)].mPinyin;
}
