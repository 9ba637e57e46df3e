#include "platform/sdl/LineBreaker.h"

#include <SDL_ttf.h>

#include "platform/Utf.h"

namespace platform {

namespace {

// Characters of scripts written without spaces: a line may break before or after any of them.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation, the long-vowel mark and small kana: they belong to the character before them
// and must not begin a line.
bool ClosesUnit(char32_t c) {
  static const std::u32string kClosing = U"，。、！？；：）」』】〉》〕”’…—～%,.!?;:)]}ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々";
  return kClosing.find(c) != std::u32string::npos;
}

// Punctuation that belongs to the character after it and must not end a line.
bool OpensUnit(char32_t c) {
  static const std::u32string kOpening = U"（「『【〈《〔“‘([{";
  return kOpening.find(c) != std::u32string::npos;
}

// Punctuation that ends a clause: a break after it never cuts a word in two.
bool EndsClause(const std::string& pUnit) {
  static const std::u32string kClauseEnds = U"，。、！？；：,.!?;:";
  char32_t last = 0;
  for (size_t i = 0; i < pUnit.size();) i += static_cast<size_t>(Utf::DecodeUtf8(pUnit, i, last));
  return kClauseEnds.find(last) != std::u32string::npos;
}

}  // namespace

int LineBreaker::Measure(TTF_Font* pFont, const std::string& pText) {
  int w = 0, h = 0;
  if (pText.empty() || TTF_SizeUTF8(pFont, pText.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::vector<std::string> LineBreaker::Wrap(TTF_Font* pFont, const std::string& pText, int pMaxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = pText.find('\n', start);
    std::string paragraph = pText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    WrapParagraph(pFont, paragraph, pMaxWidth, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<LineBreaker::Unit> LineBreaker::SplitUnits(const std::string& pText) {
  std::vector<Unit> units;
  bool space = false;
  bool glueNext = false;  // the last unit ends with an opening bracket
  bool inWord = false;    // the last unit is a word still growing
  for (size_t i = 0; i < pText.size();) {
    char32_t c = 0;
    int length = Utf::DecodeUtf8(pText, i, c);
    std::string ch = pText.substr(i, static_cast<size_t>(length));
    i += static_cast<size_t>(length);
    if (c == U' ' || c == U'\t') {
      space = true;
      inWord = false;
      glueNext = false;
      continue;
    }
    bool anywhere = BreaksAnywhere(c);
    bool joins = !units.empty() && !space && (glueNext || ClosesUnit(c) || (inWord && !anywhere));
    if (joins) {
      units.back().mText += ch;
    } else {
      units.push_back({ch, space && !units.empty()});
    }
    glueNext = OpensUnit(c);
    inWord = !anywhere;
    space = false;
  }
  return units;
}

bool LineBreaker::CutWord(TTF_Font* pFont, std::string& pLine, int pMaxWidth, std::vector<std::string>& pLines) {
  std::string head;
  size_t at = 0;
  while (at < pLine.size()) {
    char32_t c = 0;
    int length = Utf::DecodeUtf8(pLine, at, c);
    std::string next = pLine.substr(0, at + static_cast<size_t>(length));
    if (!head.empty() && Measure(pFont, next) > pMaxWidth) break;
    head = std::move(next);
    at += static_cast<size_t>(length);
  }
  if (at >= pLine.size()) return false;
  pLines.push_back(head);
  pLine = pLine.substr(at);
  return true;
}

void LineBreaker::WrapParagraph(TTF_Font* pFont, const std::string& pText, int pMaxWidth,
                                std::vector<std::string>& pLines) {
  if (pMaxWidth <= 0 || Measure(pFont, pText) <= pMaxWidth) {
    pLines.push_back(pText);
    return;
  }
  const std::vector<Unit> units = SplitUnits(pText);
  auto join = [&](size_t pFrom, size_t pTo) {
    std::string text;
    for (size_t k = pFrom; k < pTo; ++k) text += (k > pFrom && units[k].mSpaceBefore ? " " : "") + units[k].mText;
    return text;
  };
  // A line that must break prefers the end of its last clause when that leaves at least 40 %
  // of a line: Chinese runs on without spaces, and a clause end never cuts a word in two.
  std::string line;
  size_t lineStart = 0;  // the line holds the units [lineStart, u]
  size_t clauseEnd = 0;  // the units [lineStart, clauseEnd) end with a clause, when larger
  for (size_t u = 0; u < units.size(); ++u) {
    const Unit& unit = units[u];
    std::string candidate = line.empty() ? unit.mText : line + (unit.mSpaceBefore ? " " : "") + unit.mText;
    if (line.empty() || Measure(pFont, candidate) <= pMaxWidth) {
      line = std::move(candidate);
    } else if (std::string head = join(lineStart, clauseEnd);
               clauseEnd > lineStart && Measure(pFont, head) * 5 >= pMaxWidth * 2) {
      pLines.push_back(head);
      lineStart = clauseEnd;
      line = join(lineStart, u + 1);
    } else {
      pLines.push_back(line);
      line = unit.mText;
      lineStart = u;
    }
    if (EndsClause(unit.mText)) clauseEnd = u + 1;
    // A word wider than the box is cut between characters; the line then starts inside a word,
    // with no clause to go back to.
    while (Measure(pFont, line) > pMaxWidth && CutWord(pFont, line, pMaxWidth, pLines)) lineStart = units.size();
  }
  if (!line.empty() || units.empty()) pLines.push_back(line);
}

}  // namespace platform
