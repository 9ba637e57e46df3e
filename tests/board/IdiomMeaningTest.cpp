#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "board/IdiomMeaning.h"
#include "board/IdiomPinyin.h"

// Every dictionary position has a meaning or none, the same in both scripts; a meaning is plain
// English for a card: none of the dictionary's tags, pointers to other headwords or bracketed
// readings, and its shorthand written out.
TEST(IdiomMeaningTest, EveryMeaningIsCleanAndPositionsMatchTheDictionary) {
  ASSERT_EQ(IdiomMeaningCount(), IdiomPinyin::Count());
  EXPECT_FALSE(IdiomMeaning(-1));
  EXPECT_FALSE(IdiomMeaning(IdiomPinyin::Count()));
  const std::regex unclean(R"(\(idiom|\bCL:|\[|\]|\|\b(sb|sth)\b|\bvariant of\b|^see |;;|^[ ;]|[ ;]$)");
  int known = 0;
  for (int i = 0; i < IdiomPinyin::Count(); ++i) {
    const std::optional<std::string_view> meaning = IdiomMeaning(i);
    if (!meaning) continue;
    ++known;
    const std::string text(*meaning);
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_search(text, unclean)) << IdiomPinyin::At(i).mSimplifiedUtf8 << ": " << text;
    // No Chinese characters: the card shows the idiom in its own script above the meaning.
    for (unsigned char c : text) EXPECT_FALSE(c >= 0xE3 && c <= 0xE9) << text;
  }
  EXPECT_GT(known, 4000);
  struct Case {
    const char16_t* mIdiom;
    const char* mMeaning;
  };
  for (const Case& c : {
           // "(idiom)" dropped from inside a sense, senses joined, "sth" written out
           Case{u"画蛇添足", "lit. draw legs on a snake; fig. to ruin the effect by adding something superfluous; to overdo it"},
           // an entry that only points at another headword takes that one's meaning
           Case{u"一暴十寒", "one day's sun, ten days' frost (from Mencius); fig. to work for a bit then skimp; sporadic "
                             "effort; lack of sticking power; short attention span"},
           // a name read out in pinyin where the characters stood for the word itself
           Case{u"围魏救赵", "lit. to besiege Wèi and rescue Zhào; fig. to relieve a besieged ally by attacking the home "
                             "base of the besiegers"},
       }) {
    const int position = IdiomPinyin::PositionOf(std::u16string_view(c.mIdiom));
    ASSERT_GE(position, 0);
    const std::optional<std::string_view> meaning = IdiomMeaning(position);
    ASSERT_TRUE(meaning) << position;
    EXPECT_EQ(*meaning, c.mMeaning);
  }
}
