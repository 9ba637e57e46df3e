/*
 * Checks the banned-word filter by installing small keyword lists, or the embedded ones, and
 * comparing its answers and error-log lines with what is expected. The list is static state of
 * WordFilter, so a test installs its own before it asks and the fixture puts the default back
 * afterwards. A log capture opened around a call shows which keyword was named. The last test
 * works out its expected answers with a plain scan instead of a table.
 */
#include "board/WordFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/WordData.h"
#include "board/lists/WordLists.h"
#include "frame/GameDefine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "BoardProbe.h"
#include "support/ErrorLogGuard.h"

using boardprobe::U8;
using platform::LogLevel;

namespace {

class WordFilterTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ends a test early, so the next test does not start from this one's
  // keywords.
  void TearDown() override { WordFilter::Init(); }
  // One group holds several keywords split at commas: "甲乙,丙丙,丁" makes three.
  static void Use(std::u16string_view pGroup) { WordFilter::InitFromGroups(std::vector<std::u16string_view>{pGroup}); }
};

}  // namespace

TEST_F(WordFilterTest, AKeywordIsContainedWhenAllItsCharactersOccurAsOftenAnywhere) {
  Use(u"甲乙,丙丙,丁");
  const struct {
    const char16_t* mText;
    bool mAble;
    const char* mLogged;  // the keyword named in the error log, if any
  } cases[] = {
      {u"乙一二三甲", false, "乙一二三甲 包含了关键词: 甲乙"},  // B, then A, not adjacent
      {u"甲一甲二", true, nullptr},                              // A twice, no B
      {u"丙一二三", true, nullptr},                              // AA needs A twice
      {u"一丙二丙", false, "一丙二丙 包含了关键词: 丙丙"},
      {u"一二三丁", false, "一二三丁 包含了关键词: 丁"},  // a single character bans it anywhere
      {u"丁甲乙丙丙", false, "丁甲乙丙丙 包含了关键词: 甲乙"},  // only the first in list order is named
      {u"", true, nullptr},
      {u"一二三四", true, nullptr},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the lines of earlier cases out of the counts below.
    platform::Log::Capture log;
    EXPECT_EQ(WordFilter::IsWordAble(c.mText), c.mAble) << U8(c.mText);
    if (c.mLogged) {
      EXPECT_TRUE(log.Contains(c.mLogged, LogLevel::kError)) << U8(c.mText);
      EXPECT_EQ(log.Lines().size(), 1u) << U8(c.mText);
    } else {
      EXPECT_TRUE(log.Lines().empty()) << U8(c.mText);
    }
  }
}

TEST_F(WordFilterTest, IsSingleWordAbleWantsExactlyOneCharacter) {
  const struct {
    const char16_t* mText;
    bool mAble;
  } cases[] = {{u"甲", true}, {u"甲乙", false}, {u"", false}};
  for (const auto& c : cases) {
    platform::Log::Capture log;
    EXPECT_EQ(WordFilter::IsSingleWordAble(c.mText), c.mAble) << U8(c.mText);
    EXPECT_EQ(log.Contains("不是单字: " + U8(c.mText), LogLevel::kError), !c.mAble) << U8(c.mText);
  }
}

TEST_F(WordFilterTest, ListenReportsLongAndRepeatedKeywordsOnce) {
  ErrorLogGuard::Expect("似乎有问题: ");
  ErrorLogGuard::Expect("有重复的词: ");
  platform::Log::Capture log;
  // Index 3 and 17 hold the same keyword; index 5 is too long.
  Use(u"零,一,二,重复,四,五五五五,六,七,八,九,十,十一,十二,十三,十四,十五,十六,重复,十八");
  EXPECT_EQ(log.Count("有重复的词: 重复  位置: 3  , 17"), 1);
  EXPECT_EQ(log.Count("似乎有问题: 五五五五    位置: 5"), 1);
  int errors = 0;
  for (const auto& line : log.Lines()) errors += line.mLevel == LogLevel::kError;
  // The word at 3 and 17 gives one error, not one per position, and the long word gives the other;
  // lines of other levels are not counted.
  EXPECT_EQ(errors, 2);

  log.Clear();
  WordFilter::Init();
  for (const auto& line : log.Lines()) EXPECT_NE(line.mLevel, LogLevel::kError) << line.mText;
}

TEST_F(WordFilterTest, EmbeddedKeywordsHaveTheirLengthsInBothScripts) {
  for (auto groups : {WordData::Groups(wordlists::kKeywordsSimplified, wordlists::kKeywordsSimplifiedCount),
                      WordData::Groups(wordlists::kKeywordsTraditional, wordlists::kKeywordsTraditionalCount)}) {
    WordFilter::InitFromGroups(groups);
    // Indexed by keyword length, with slot 0 unused; the two assertions keep the index within 1 to
    // 3 before it is used.
    int byLength[4] = {};
    for (const auto& keyWord : WordFilter::GetWordList()) {
      ASSERT_GE(keyWord.size(), 1u);
      ASSERT_LE(keyWord.size(), 3u);
      ++byLength[keyWord.size()];
    }
    // Both scripts must give the same counts, 172 keywords each, so adding or dropping a keyword
    // means changing these numbers.
    EXPECT_EQ(byLength[1], 10);
    EXPECT_EQ(byLength[2], 121);
    EXPECT_EQ(byLength[3], 41);
  }
}

// The filter only tests the keywords whose first character the text holds; it must answer,
// and name the keyword, exactly as a test of every keyword in list order would.
TEST_F(WordFilterTest, IndexedTestAgreesWithAScanOfEveryKeyword) {
  WordFilter::InitFromGroups(WordData::Groups(wordlists::kKeywordsSimplified, wordlists::kKeywordsSimplifiedCount));
  const std::vector<std::u16string> keyWords = WordFilter::GetWordList();
  std::u16string pool;
  for (const auto& k : keyWords) pool += k;
  pool += u"一二三四五六七八九十画龙点睛";
  platform::Random::Seed(5);
  int contained = 0;
  for (int i = 0; i < 3000; ++i) {
    std::u16string text;
    // The upper bound of Range has to be exclusive, as the pool index below relies on it, so texts
    // have 0 to 5 characters, and every tenth one 0 to 109.
    int length = platform::Random::Range(0, i % 10 == 0 ? 110 : 6);
    for (int k = 0; k < length; ++k) text += pool[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(pool.size())))];
    std::string expected;
    for (const auto& k : keyWords) {
      platform::Log::Capture ignored;
      if (WordFilter::IsWordHaveKeyWord(text, k)) {
        expected = U8(text) + " 包含了关键词: " + U8(k);
        break;
      }
    }
    platform::Log::Capture log;
    ASSERT_EQ(WordFilter::IsWordAble(text), expected.empty()) << U8(text);
    ASSERT_EQ(log.Lines().size(), expected.empty() ? 0u : 1u) << U8(text);
    if (!expected.empty()) {
      ASSERT_EQ(log.Lines()[0].mText, expected);
      ++contained;
    }
  }
  // Guards against an empty proof: if few texts held a keyword, the loop would mostly compare
  // silence with silence.
  EXPECT_GT(contained, 500);
}
