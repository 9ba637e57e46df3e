/*
 * Converts text between UTF-16 and UTF-8 one code point at a time and tells malformed UTF-8 from
 * good. Everything that reads UTF-8 goes through DecodeUtf8, which takes at least one byte per
 * call, so the loops keep moving forward. A bad sequence yields U+FFFD with length 1. Code that
 * must tell this from a real U+FFFD, which takes three bytes, looks for length 1 together with a
 * lead byte of 0x80 or more.
 */
#include "platform/Utf.h"

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& pOut, char32_t pCode) {
  if (pCode < 0x80) {
    pOut += static_cast<char>(pCode);
  } else if (pCode < 0x800) {
    pOut += static_cast<char>(0xC0 | (pCode >> 6));
    pOut += static_cast<char>(0x80 | (pCode & 0x3F));
  } else if (pCode < 0x10000) {
    pOut += static_cast<char>(0xE0 | (pCode >> 12));
    pOut += static_cast<char>(0x80 | ((pCode >> 6) & 0x3F));
    pOut += static_cast<char>(0x80 | (pCode & 0x3F));
  } else {
    pOut += static_cast<char>(0xF0 | (pCode >> 18));
    pOut += static_cast<char>(0x80 | ((pCode >> 12) & 0x3F));
    pOut += static_cast<char>(0x80 | ((pCode >> 6) & 0x3F));
    pOut += static_cast<char>(0x80 | (pCode & 0x3F));
  }
}

void AppendUtf16(std::u16string& pOut, char32_t pCode) {
  if (pCode < 0x10000) {
    pOut += static_cast<char16_t>(pCode);
  } else {
    // U+1F600 less 0x10000 is 0xF600; its top ten bits 0x3D give 0xD83D and its low ten bits 0x200
    // give 0xDE00.
    pCode -= 0x10000;
    pOut += static_cast<char16_t>(0xD800 + (pCode >> 10));
    pOut += static_cast<char16_t>(0xDC00 + (pCode & 0x3FF));
  }
}
}  // namespace

std::string Utf::ToUtf8(std::u16string_view pText) {
  std::string out;
  // Three bytes per unit is the worst case, since a surrogate pair takes four bytes for two units.
  out.reserve(pText.size() * 3);
  for (size_t i = 0; i < pText.size(); ++i) {
    char32_t c = pText[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < pText.size() && pText[i + 1] >= 0xDC00 && pText[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (pText[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Only the lone surrogate itself is replaced; the unit after it is read on its own.
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

int Utf::DecodeUtf8(std::string_view pText, size_t pAt, char32_t& pCode) {
  unsigned char b = static_cast<unsigned char>(pText[pAt]);
  int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // Set before the checks, so an early return reports one malformed byte as U+FFFD.
  pCode = kReplacement;
  // A stray continuation byte, an invalid lead byte or a sequence cut off by the end.
  if (extra < 0 || pAt + static_cast<size_t>(extra) >= pText.size()) return 1;
  // The lead byte's payload bits, then six more per continuation byte: E2 82 AC gives 0x2, 0x82
  // and finally 0x20AC.
  char32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cont = static_cast<unsigned char>(pText[pAt + static_cast<size_t>(k)]);
    if ((cont & 0xC0) != 0x80) return 1;
    code = (code << 6) | (cont & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused here.
  if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 1;
  pCode = code;
  return extra + 1;
}

bool Utf::IsUtf8(std::string_view pText) {
  for (size_t at = 0; at < pText.size();) {
    char32_t code = 0;
    const int length = DecodeUtf8(pText, at, code);
    // A malformed byte reads as U+FFFD in one byte; the character itself takes three.
    if (length == 1 && static_cast<unsigned char>(pText[at]) >= 0x80) return false;
    at += static_cast<size_t>(length);
  }
  return true;
}

std::string Utf::Quote(std::string_view pText, int pMaxCharacters) {
  std::string quoted = "\"";
  size_t at = 0;
  for (int characters = 0; at < pText.size() && characters < pMaxCharacters; ++characters) {
    char32_t code = 0;
    const int length = DecodeUtf8(pText, at, code);
    const unsigned char lead = static_cast<unsigned char>(pText[at]);
    const bool malformed = length == 1 && lead >= 0x80;
    if (!malformed && code >= 0x20 && code != 0x7F) {
      quoted.append(pText.substr(at, static_cast<size_t>(length)));
      at += static_cast<size_t>(length);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      quoted += {'\\', 'x', kHex[lead >> 4], kHex[lead & 0xF]};
      // What lands here is a malformed byte or a one-byte control character, so one byte is passed
      // and it counts as one character.
      ++at;
    }
  }
  return quoted + "\"" + (at < pText.size() ? "..." : "");
}

std::u16string Utf::ToUtf16(std::string_view pText) {
  std::u16string out;
  // UTF-16 needs no more units than UTF-8 has bytes: four bytes become two units.
  out.reserve(pText.size());
  for (size_t i = 0; i < pText.size();) {
    char32_t code = kReplacement;
    i += static_cast<size_t>(DecodeUtf8(pText, i, code));
    AppendUtf16(out, code);
  }
  return out;
}

}  // namespace platform
