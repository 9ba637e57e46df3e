#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "board/IdiomPinyin.h"
#include "platform/Utf.h"

namespace {

using platform::Utf;

// The committed table of idioms whose characters have several readings, each with the reading a
// dictionary gives it; the generated readings must agree in both scripts.
TEST(IdiomPinyinTest, PolyphoneIdiomsReadAsTheDictionaryGivesThem) {
  std::ifstream in(std::string(IDIOM_HUNT_PINYIN_TOOL) + "/polyphones.txt");
  ASSERT_TRUE(in) << "the polyphone table is missing";
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::u16string idiom = Utf::ToUtf16(line.substr(0, tab));
    const std::string reading = line.substr(tab + 1);
    SCOPED_TRACE(line);
    EXPECT_EQ(IdiomPinyin::PinyinOf(idiom), reading);
    int position = IdiomPinyin::PositionOf(idiom);
    ASSERT_GE(position, 0);
    EXPECT_EQ(IdiomPinyin::PinyinOf(IdiomPinyin::At(position).mTraditional), reading);
    ++rows;
  }
  EXPECT_GE(rows, 20);
}

TEST(IdiomPinyinTest, EveryIdiomHasFourSyllablesAndTraditionalSharesTheSimplifiedReading) {
  ASSERT_EQ(IdiomPinyin::Count(), 9864);
  for (int i = 0; i < IdiomPinyin::Count(); ++i) {
    const IdiomPinyin::Reading& reading = IdiomPinyin::At(i);
    ASSERT_EQ(reading.mSyllables.size(), 4u) << reading.mPinyin;
    // Every letter of the reading has its toneless letter: none is dropped from the search.
    size_t letters = 0, toneless = 0;
    for (char16_t c : Utf::ToUtf16(reading.mPinyin)) letters += c != u' ';
    for (const std::string& syllable : reading.mSyllables) toneless += syllable.size();
    ASSERT_EQ(toneless, letters) << reading.mPinyin;
    ASSERT_EQ(reading.mSimplified.size(), 4u);
    ASSERT_EQ(reading.mTraditional.size(), 4u);
  }
  // 捨己為人 is the traditional text of 舍己为人, in Taiwan's forms.
  EXPECT_EQ(IdiomPinyin::PinyinOf(u"捨己為人"), IdiomPinyin::PinyinOf(u"舍己为人"));
  EXPECT_EQ(IdiomPinyin::PinyinOf(u"舍己为人"), "shě jǐ wèi rén");
  EXPECT_EQ(IdiomPinyin::PinyinOf(u"不是成语"), "");
}

TEST(IdiomPinyinTest, TonelessSyllablesDropTheMarksAndWriteUmlautAsV) {
  EXPECT_EQ(IdiomPinyin::TonelessSyllables("lǚ jiàn bù xiān"), (std::vector<std::string>{"lv", "jian", "bu", "xian"}));
  EXPECT_EQ(IdiomPinyin::TonelessSyllables("  Yī  xīn "), (std::vector<std::string>{"yi", "xin"}));
  // A broken byte in a typed query is dropped alone, not with the letters after it.
  EXPECT_EQ(IdiomPinyin::TonelessSyllables("y\xFFi x\xE4n"), (std::vector<std::string>{"yi", "xn"}));
}

}  // namespace
