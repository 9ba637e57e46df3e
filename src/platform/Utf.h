#pragma once
#include <string>
#include <string_view>

namespace platform {

// Conversions between the 16-bit texts of the word material and the UTF-8 texts of the
// interface and the logs. Malformed input (a lone surrogate, a broken UTF-8 sequence) becomes
// U+FFFD, so a conversion never fails.
class Utf {
 public:
  static std::string ToUtf8(std::u16string_view pText);
  static std::u16string ToUtf16(std::string_view pText);
  // Reads the character at pText[pAt] into pCode and returns how many bytes it took; a
  // malformed sequence takes one byte and reads as U+FFFD. pAt must be inside pText.
  static int DecodeUtf8(std::string_view pText, size_t pAt, char32_t& pCode);
  // True when pText is well-formed UTF-8 throughout.
  static bool IsUtf8(std::string_view pText);
  // pText in double quotes for a one-line message: its first pMaxCharacters characters, with
  // control characters and bytes that are no UTF-8 written as \xNN, and "..." after the quote
  // when it was cut.
  static std::string Quote(std::string_view pText, int pMaxCharacters);
};

}  // namespace platform
