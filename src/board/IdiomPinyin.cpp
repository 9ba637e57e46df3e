#include "board/IdiomPinyin.h"

#include <algorithm>

#include "board/lists/PinyinLists.h"
#include "board/lists/WordLists.h"
#include "platform/Log.h"

namespace {
// The plain letter of each vowel with a tone mark (and of ü), as UTF-8.
struct Plain {
  const char* mMarked;
  char mLetter;
};
constexpr Plain kPlain[] = {
    {"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'}, {"é", 'e'}, {"ě", 'e'}, {"è", 'e'},
    {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'}, {"ō", 'o'}, {"ó", 'o'}, {"ǒ", 'o'}, {"ò", 'o'},
    {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'}, {"ü", 'v'}, {"ǖ", 'v'}, {"ǘ", 'v'}, {"ǚ", 'v'},
    {"ǜ", 'v'}, {"ń", 'n'}, {"ň", 'n'}, {"ǹ", 'n'}, {"ḿ", 'm'},
};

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
      size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
      std::string_view marked = pPinyin.substr(i, length);
      for (const Plain& plain : kPlain)
        if (marked == plain.mMarked) syllables.back() += plain.mLetter;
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
  sSimplifiedPositions.reserve(n);
  sTraditionalPositions.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    Reading& reading = sReadings[i];
    reading.mSimplified = std::move(simplified[i]);
    reading.mTraditional = std::move(traditional[i]);
    reading.mPinyin = wordlists::kDictionaryPinyin[i];
    reading.mSyllables = TonelessSyllables(reading.mPinyin);
    sSimplifiedPositions.try_emplace(reading.mSimplified, static_cast<int>(i));
    sTraditionalPositions.try_emplace(reading.mTraditional, static_cast<int>(i));
  }
}

int IdiomPinyin::PositionOf(std::u16string_view pIdiom) {
  if (sReadings.empty()) Build();
  const std::u16string key(pIdiom);
  if (auto it = sSimplifiedPositions.find(key); it != sSimplifiedPositions.end()) return it->second;
  auto it = sTraditionalPositions.find(key);
  return it == sTraditionalPositions.end() ? -1 : it->second;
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
