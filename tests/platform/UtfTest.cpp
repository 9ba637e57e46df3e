/*
 * Checks UTF-16 and UTF-8 conversion against literal pairs: well-formed text must survive both
 * directions, and malformed input must come out with U+FFFD in place of the bad units.
 */
#include "platform/Utf.h"

#include <gtest/gtest.h>

namespace platform {

TEST(UtfTest, ConvertsBothWaysAndReplacesWhatIsNoCharacter) {
  const struct {
    const char* mName;
    std::u16string mUtf16;
    std::string mUtf8;
  } roundTrips[] = {
      {"empty", u"", ""},
      {"ascii", u"Idiom, 4", "Idiom, 4"},
      {"ideographs and full-width comma", u"一了百了，龍", "\xE4\xB8\x80\xE4\xBA\x86\xE7\x99\xBE\xE4\xBA\x86\xEF\xBC\x8C\xE9\xBE\x8D"},
      {"two-byte form", u"\u00E9", "\xC3\xA9"},
      {"outside the basic plane", u"\U00020000x", "\xF0\xA0\x80\x80x"},
  };
  for (const auto& c : roundTrips) {
    EXPECT_EQ(Utf::ToUtf8(c.mUtf16), c.mUtf8) << c.mName;
    EXPECT_EQ(Utf::ToUtf16(c.mUtf8), c.mUtf16) << c.mName;
  }

  const std::u16string lone[] = {std::u16string(1, char16_t(0xD800)) + u"a", u"a" + std::u16string(1, char16_t(0xDC00))};
  EXPECT_EQ(Utf::ToUtf8(lone[0]), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(Utf::ToUtf8(lone[1]), "a\xEF\xBF\xBD");

  // The count of U+FFFD fixes how far decoding skips: a truncated E4 B8 gives two, one per byte,
  // while E4 before "ab" costs one and keeps both letters.
  const struct {
    const char* mName;
    std::string mUtf8;
    std::u16string mUtf16;
  } broken[] = {
      {"stray continuation byte", "\x80z", u"\uFFFDz"},
      {"cut off by the end", "a\xE4\xB8", u"a\uFFFD\uFFFD"},
      {"overlong", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead byte", "\xFF" "a", u"\uFFFDa"},
      {"continuation missing", "\xE4" "ab", u"\uFFFDab"},
  };
  for (const auto& c : broken) EXPECT_EQ(Utf::ToUtf16(c.mUtf8), c.mUtf16) << c.mName;
}

}  // namespace platform
