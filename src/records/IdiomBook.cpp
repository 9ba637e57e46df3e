#include "records/IdiomBook.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "frame/GameDefine.h"
#include "platform/Prefs.h"
#include "platform/Utf.h"

namespace {
bool IsSimplified() { return GameDefine::kLauguage == GameLauguage::kChineseSimplified; }

// The query as the syllables are written: lower case, v for ü, no tone marks or digits.
std::string NormalisedLetters(std::string_view pQuery) {
  std::string letters;
  for (const std::string& syllable : IdiomPinyin::TonelessSyllables(pQuery)) {
    for (char c : syllable)
      if ((c >= 'a' && c <= 'z')) letters += c;
    letters += ' ';
  }
  while (!letters.empty() && letters.back() == ' ') letters.pop_back();
  return letters;
}

bool SameLetter(char pQuery, char pSyllable) { return pQuery == pSyllable || (pQuery == 'u' && pSyllable == 'v'); }

// Whether pQuery, from pAt on, is read by the syllables from pSyllable on: each gives a
// non-empty prefix of its letters, and a space in the query must fall between syllables.
bool ReadsFrom(const std::vector<std::string>& pSyllables, size_t pSyllable, std::string_view pQuery, size_t pAt) {
  if (pAt == pQuery.size()) return true;
  if (pQuery[pAt] == ' ') return pAt > 0 && ReadsFrom(pSyllables, pSyllable, pQuery, pAt + 1);
  if (pSyllable == pSyllables.size()) return false;
  const std::string& syllable = pSyllables[pSyllable];
  for (size_t length = 1; length <= syllable.size() && pAt + length <= pQuery.size(); ++length) {
    if (!SameLetter(pQuery[pAt + length - 1], syllable[length - 1])) break;
    size_t next = pAt + length;
    if (next == pQuery.size()) return true;
    // After a whole syllable a space may follow; after a part of one only the next syllable.
    if (pQuery[next] == ' ' && length < syllable.size()) continue;
    if (ReadsFrom(pSyllables, pSyllable + 1, pQuery, next)) return true;
  }
  return false;
}
}  // namespace

void IdiomBook::Record(const std::u16string& pIdiom) {
  // Two finds within a millisecond still keep their order, newest first.
  static long long sLastFind = 0;
  long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  if (platform::Prefs::IsFoundWord(platform::Utf::ToUtf8(pIdiom))) return;
  now = std::max(now, sLastFind + 1);
  sLastFind = now;
  platform::Prefs::AddFoundWord(platform::Utf::ToUtf8(pIdiom), static_cast<int>(GameDefine::kGameDifficulty), now);
}

bool IdiomBook::SpeaksEnglish() {
  return GameDefine::kLauguage != GameLauguage::kChineseSimplified &&
         GameDefine::kLauguage != GameLauguage::kChineseTraditional;
}

const char* IdiomBook::Say(const char* pSimplified, const char* pTraditional, const char* pEnglish) {
  if (GameDefine::kLauguage == GameLauguage::kChineseSimplified) return pSimplified;
  return SpeaksEnglish() ? pEnglish : pTraditional;
}

const std::u16string& IdiomBook::TextAt(int pPosition) {
  const IdiomPinyin::Reading& reading = IdiomPinyin::At(pPosition);
  return IsSimplified() ? reading.mSimplified : reading.mTraditional;
}

std::vector<IdiomBook::Entry> IdiomBook::Entries() {
  const auto& found = platform::Prefs::GetFoundWords();
  std::vector<Entry> entries;
  entries.reserve(found.size());
  // Two dictionary entries may share a text in this script: the book holds that text once.
  const bool simplified = IsSimplified();
  std::vector<bool> seen(static_cast<size_t>(IdiomPinyin::Count()));
  // Oldest first, so that an idiom found in both scripts keeps its first find.
  for (const platform::Prefs::FoundWord& word : found) {
    int position = IdiomPinyin::PositionOf(word.mWord);
    if (position < 0) continue;
    const IdiomPinyin::Reading& reading = IdiomPinyin::At(position);
    const int text = simplified ? reading.mFirstSimplified : reading.mFirstTraditional;
    if (seen[static_cast<size_t>(text)]) continue;
    seen[static_cast<size_t>(text)] = true;
    entries.push_back({text, word.mFirstFound, word.mDifficulty});
  }
  std::reverse(entries.begin(), entries.end());
  return entries;
}

std::optional<IdiomBook::Entry> IdiomBook::Find(int pPosition) {
  const IdiomPinyin::Reading& reading = IdiomPinyin::At(pPosition);
  const int text = IsSimplified() ? reading.mFirstSimplified : reading.mFirstTraditional;
  for (const Entry& entry : Entries())
    if (entry.mPosition == text) return entry;
  return std::nullopt;
}

int IdiomBook::Total() {
  static int totals[2] = {-1, -1};
  int& total = totals[IsSimplified() ? 0 : 1];
  if (total <= 0) {
    // Counted again while the dictionary has not arrived (a browser's comes behind the menu).
    std::unordered_set<std::u16string_view> texts;
    for (int i = 0; i < IdiomPinyin::Count(); ++i) texts.insert(TextAt(i));
    total = static_cast<int>(texts.size());
  }
  return total;
}

IdiomBook::Query::Query(std::string_view pText) {
  // Pinyin is Latin letters, with or without tone marks; anything from the CJK blocks on is a
  // character of an idiom.
  const std::u16string wide = platform::Utf::ToUtf16(pText);
  mByCharacters = std::any_of(wide.begin(), wide.end(), [](char16_t c) { return c >= u'\u2e80'; });
  if (mByCharacters) {
    for (char16_t c : wide)
      if (c != u' ' && c != u'\u3000') mCharacters += c;
  } else {
    mLetters = NormalisedLetters(pText);
  }
}

bool IdiomBook::Query::Matches(const IdiomPinyin::Reading& pReading) const {
  if (mByCharacters)
    return pReading.mSimplified.find(mCharacters) != std::u16string::npos ||
           pReading.mTraditional.find(mCharacters) != std::u16string::npos;
  if (mLetters.empty()) return true;
  for (size_t start = 0; start < pReading.mSyllables.size(); ++start)
    if (ReadsFrom(pReading.mSyllables, start, mLetters, 0)) return true;
  return false;
}

bool IdiomBook::Matches(const IdiomPinyin::Reading& pReading, std::string_view pQuery) {
  return Query(pQuery).Matches(pReading);
}

std::vector<IdiomBook::Entry> IdiomBook::Filter(const std::vector<Entry>& pEntries, std::string_view pQuery,
                                                Order pOrder) {
  const Query query(pQuery);
  std::vector<Entry> shown;
  if (query.IsEmpty()) {
    shown = pEntries;
  } else {
    shown.reserve(pEntries.size());
    for (const Entry& entry : pEntries)
      if (query.Matches(IdiomPinyin::At(entry.mPosition))) shown.push_back(entry);
  }
  if (pOrder == Order::kStrokes)
    std::sort(shown.begin(), shown.end(), [](const Entry& a, const Entry& b) { return a.mPosition < b.mPosition; });
  return shown;
}
