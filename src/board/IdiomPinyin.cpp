#include "board/IdiomPinyin.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "board/WordListTexts.h"
#include "platform/Log.h"
#include "platform/Utf.h"

namespace {
// The letters of pinyin with tone marks (and ü), in UTF-8, by their plain letter.
struct Marks {
  std::string_view mMarked;
  char mLetter;
};
// The letter ü becomes 'v', with or without a tone, which keeps it apart from 'u': "lǜ" gives "lv"
// and "lù" gives "lu".
constexpr Marks kMarks[] = {{"āáǎà", 'a'}, {"ēéěè", 'e'}, {"īíǐì", 'i'}, {"ōóǒò", 'o'},
                            {"ūúǔù", 'u'}, {"üǖǘǚǜ", 'v'}, {"ńňǹ", 'n'}, {"ḿ", 'm'}};

// The plain letter of each marked letter by code point (all lie below U+2000), made once.
const std::vector<char>& PlainLetters() {
  static const std::vector<char> letters = [] {
    // A 0 in the table means that the code point has no plain letter, and callers drop it.
    std::vector<char> table(0x2000, 0);
    for (const Marks& marks : kMarks) {
      for (size_t at = 0; at < marks.mMarked.size();) {
        char32_t point = 0;
        at += static_cast<size_t>(platform::Utf::DecodeUtf8(marks.mMarked, at, point));
        if (point < table.size()) table[point] = marks.mLetter;
      }
    }
    return table;
  }();
  return letters;
}

// The entries of a built-in list in order. The board reads and checks the lists itself; this
// reading only needs the positions, and leaves the board's reading count alone.
std::vector<std::u16string> ReadList(const std::vector<std::u16string_view>& pGroups) {
  std::vector<std::u16string> list;
  std::u16string entry;
  for (std::u16string_view group : pGroups) {
    for (size_t i = 0; i <= group.size(); ++i) {
      const char16_t c = i < group.size() ? group[i] : u',';
      if (c == u' ') continue;
      if (c != u',' && c != u'，') {
        entry += c;
        continue;
      }
      if (!entry.empty()) list.push_back(std::move(entry));
      entry.clear();
    }
  }
  return list;
}
}  // namespace

std::vector<std::string> IdiomPinyin::TonelessSyllables(std::string_view pPinyin) {
  std::vector<std::string> syllables;
  syllables.reserve(4);
  syllables.emplace_back();
  for (size_t i = 0; i < pPinyin.size();) {
    unsigned char c = static_cast<unsigned char>(pPinyin[i]);
    if (c == ' ') {
      // A new syllable is opened only after a filled one, so leading or repeated spaces add none:
      // "yī  xīn" gives "yi" and "xin". One opened by a trailing space is popped at the end.
      if (!syllables.back().empty()) syllables.emplace_back();
      ++i;
    } else if (c < 0x80) {
      syllables.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      ++i;
    } else {
      char32_t point = 0;
      i += static_cast<size_t>(platform::Utf::DecodeUtf8(pPinyin, i, point));
      const std::vector<char>& plain = PlainLetters();
      // A code point without a plain letter is skipped, but i has already moved past its bytes.
      if (point < plain.size() && plain[point]) syllables.back() += plain[point];
    }
  }
  if (syllables.back().empty()) syllables.pop_back();
  return syllables;
}

int IdiomPinyin::Find(const Table& pTable, bool pTraditional, std::string_view pText) {
  if (pTable.empty()) return -1;
  // Masking replaces the remainder only because Build makes the size a power of two. With 8 slots
  // the mask is 7, and a probe leaving slot 7 wraps to 0.
  const size_t mask = pTable.size() - 1;
  for (size_t slot = std::hash<std::string_view>{}(pText) & mask;; slot = (slot + 1) & mask) {
    const int position = pTable[slot];
    // A free slot proves the text absent, as Insert would have used it. This is also what ends the
    // search, so the table must never fill up.
    if (position < 0) return -1;
    const Reading& reading = sReadings[static_cast<size_t>(position)];
    if ((pTraditional ? reading.mTraditionalUtf8 : reading.mSimplifiedUtf8) == pText) return position;
  }
}

// Puts pPosition's text in pTable unless an earlier position has it; returns the first one.
int IdiomPinyin::Insert(Table& pTable, bool pTraditional, int pPosition) {
  // The entry's UTF-8 text must be in sReadings before this call, since the table stores no text
  // of its own.
  const Reading& inserted = sReadings[static_cast<size_t>(pPosition)];
  const std::string& text = pTraditional ? inserted.mTraditionalUtf8 : inserted.mSimplifiedUtf8;
  const size_t mask = pTable.size() - 1;
  for (size_t slot = std::hash<std::string_view>{}(text) & mask;; slot = (slot + 1) & mask) {
    const int position = pTable[slot];
    if (position < 0) {
      pTable[slot] = pPosition;
      return pPosition;
    }
    const Reading& reading = sReadings[static_cast<size_t>(position)];
    if ((pTraditional ? reading.mTraditionalUtf8 : reading.mSimplifiedUtf8) == text) return position;
  }
}

void IdiomPinyin::Build() {
  std::vector<std::u16string> simplified = ReadList(WordListTexts::Dictionary(true));
  std::vector<std::u16string> traditional = ReadList(WordListTexts::Dictionary(false));
  const std::vector<std::string_view> pinyin = WordListTexts::Pinyin();
  const size_t count = pinyin.size();
  if (simplified.size() != count || traditional.size() != count)
    platform::Log::Error("拼音表与词典长度不符: " + std::to_string(count) + " / " +
                         std::to_string(simplified.size()) + " / " + std::to_string(traditional.size()));
  const size_t n = std::min({count, simplified.size(), traditional.size()});
  sReadings.resize(n);
  // At most a quarter full, so that a probe ends after a step or two.
  size_t slots = 1;
  while (slots < 4 * n) slots *= 2;
  sSimplifiedTable.assign(slots, -1);
  sTraditionalTable.assign(slots, -1);
  for (size_t i = 0; i < n; ++i) {
    Reading& reading = sReadings[i];
    reading.mSimplified = std::move(simplified[i]);
    reading.mTraditional = std::move(traditional[i]);
    reading.mSimplifiedUtf8 = platform::Utf::ToUtf8(reading.mSimplified);
    reading.mTraditionalUtf8 = platform::Utf::ToUtf8(reading.mTraditional);
    reading.mPinyin = pinyin[i];
    reading.mSyllables = TonelessSyllables(reading.mPinyin);
    reading.mFirstSimplified = Insert(sSimplifiedTable, false, static_cast<int>(i));
    reading.mFirstTraditional = Insert(sTraditionalTable, true, static_cast<int>(i));
  }
}

int IdiomPinyin::PositionOf(std::u16string_view pIdiom) { return PositionOf(platform::Utf::ToUtf8(pIdiom)); }

int IdiomPinyin::PositionOf(const std::string& pUtf8Idiom) {
  if (sReadings.empty()) Build();
  const int simplified = Find(sSimplifiedTable, false, pUtf8Idiom);
  if (simplified >= 0) return simplified;
  const int traditional = Find(sTraditionalTable, true, pUtf8Idiom);
  if (traditional >= 0) return traditional;
  // A text the dictionary no longer holds (a misspelling, a corrected traditional form) stands
  // for the idiom it became, so what a player found under it stays in the book.
  const std::string& now = RenamedTo(pUtf8Idiom);
  return now.empty() ? -1 : PositionOf(now);
}

const std::string& IdiomPinyin::RenamedTo(const std::string& pUtf8Idiom) {
  // Read once the list is there (a browser's comes behind the menu).
  static std::unordered_map<std::string, std::string> renamed;
  if (renamed.empty()) {
    const std::vector<std::u16string> texts = ReadList(WordListTexts::Renamed());
    for (size_t i = 0; i + 1 < texts.size(); i += 2) {
      renamed.emplace(platform::Utf::ToUtf8(texts[i]), platform::Utf::ToUtf8(texts[i + 1]));
    }
  }
  static const std::string kNone;
  const auto found = renamed.find(pUtf8Idiom);
  return found == renamed.end() ? kNone : found->second;
}

const IdiomPinyin::Reading& IdiomPinyin::At(int pPosition) {
  if (sReadings.empty()) Build();
  // A position out of range throws, and so does -1, which the cast turns into a huge index; check
  // the result of PositionOf first.
  return sReadings.at(static_cast<size_t>(pPosition));
}

int IdiomPinyin::Count() {
  if (sReadings.empty()) Build();
  return static_cast<int>(sReadings.size());
}

const std::string& IdiomPinyin::PinyinOf(std::u16string_view pIdiom) {
  // Static, so that the reference returned for an unknown idiom outlives the call.
  static const std::string kNone;
  int position = PositionOf(pIdiom);
  // Direct indexing is enough here, because PositionOf has already built the readings and returned
  // one of their positions.
  return position < 0 ? kNone : sReadings[static_cast<size_t>(position)].mPinyin;
}
