// Fuzzes the reader of the built-in list format, the keyword tests and the text conversions
// the logs and the interface use.
// Input: one byte of switches (bit 0: check the entries; bits 1-3: the board side the reader
// trims to, 2 to 9), then UTF-16LE code units; U+0000 ends a group text.
// Every text read is also taken as a keyword list, and the filter's answers on texts from
// the input are compared with a plain multiset test of every keyword in list order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/Manager.h"
#include "board/WordData.h"
#include "board/WordFilter.h"
#include "platform/Utf.h"

namespace {

bool Contains(const std::u16string& pText, const std::u16string& pKeyWord) {
  for (char16_t c : pKeyWord) {
    size_t inText = 0, inKeyWord = 0;
    for (char16_t t : pText) inText += t == c;
    for (char16_t k : pKeyWord) inKeyWord += k == c;
    if (inText < inKeyWord) return false;
  }
  return true;
}

bool IsSeparator(char16_t c) { return c == u',' || c == u'，'; }

void Require(bool pCondition) {
  if (!pCondition) std::abort();
}

// pText with every unpaired surrogate replaced, as a round trip through UTF-8 gives it back.
std::u16string WithoutLoneSurrogates(const std::u16string& pText) {
  std::u16string out = pText;
  for (size_t i = 0; i < out.size(); ++i) {
    const bool high = out[i] >= 0xD800 && out[i] <= 0xDBFF, low = out[i] >= 0xDC00 && out[i] <= 0xDFFF;
    if (high && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      out[i] = 0xFFFD;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t pSize) {
  if (pSize < 1) return 0;
  const bool check = (pData[0] & 1) != 0;
  Manager::kMaxX = 2 + ((pData[0] >> 1) & 7);
  if (Manager::kMaxX > 9) Manager::kMaxX = 9;

  std::vector<std::u16string> groupTexts(1);
  for (size_t i = 1; i + 1 < pSize; i += 2) {
    char16_t unit = static_cast<char16_t>(pData[i] | (pData[i + 1] << 8));
    if (unit == 0) groupTexts.emplace_back();
    else groupTexts.back() += unit;
  }
  std::vector<std::u16string_view> groups(groupTexts.begin(), groupTexts.end());
  for (const auto& group : groupTexts) {
    Require(platform::Utf::ToUtf16(platform::Utf::ToUtf8(group)) == WithoutLoneSurrogates(group));
  }
  // The raw bytes as UTF-8: whatever they decode to survives a round trip unchanged.
  const std::u16string decoded = platform::Utf::ToUtf16(
      std::string_view(reinterpret_cast<const char*>(pData) + 1, pSize - 1));
  Require(platform::Utf::ToUtf16(platform::Utf::ToUtf8(decoded)) == decoded);

  std::vector<std::u16string> list;
  WordData::PutStrGroupToList(groups, list, check);
  // Every entry is a non-empty piece of one group, free of separators and spaces, no longer
  // than the board; together they are the group texts without spaces and separators, less
  // the overlong pieces.
  std::u16string kept, expected;
  for (const auto& entry : list) {
    Require(!entry.empty() && entry.size() <= static_cast<size_t>(Manager::kMaxX));
    for (char16_t c : entry) Require(c != u' ' && !IsSeparator(c));
    kept += entry;
    WordData::IsLegal(entry);
  }
  for (const auto& group : groupTexts) {
    std::u16string piece;
    for (size_t i = 0; i <= group.size(); ++i) {
      char16_t c = i < group.size() ? group[i] : u',';
      if (c == u' ') continue;
      if (!IsSeparator(c)) {
        piece += c;
        continue;
      }
      if (piece.size() <= static_cast<size_t>(Manager::kMaxX)) expected += piece;
      piece.clear();
    }
  }
  Require(kept == expected);

  WordFilter::InitFromGroups(groups);
  const std::vector<std::u16string>& keyWords = WordFilter::GetWordList();
  Require(keyWords == list);
  std::vector<std::u16string> texts(groupTexts.begin(), groupTexts.end());
  texts.push_back(kept);
  for (const auto& entry : list) texts.push_back(entry);
  for (const auto& text : texts) {
    bool expectedAble = true;
    for (const auto& k : keyWords) {
      if (Contains(text, k)) {
        expectedAble = false;
        break;
      }
    }
    Require(WordFilter::IsWordAble(text) == expectedAble);
    Require(WordFilter::IsSingleWordAble(text) == (text.size() == 1));
  }
  return 0;
}
