/*
 * Checks how comma-separated text becomes word lists and how words are drawn from them. Small
 * hand-written groups test the cutting and the reporting, then the embedded lists are read in both
 * scripts, and finally a real game is started in several languages. The draws work on the static
 * WordData::mWordList, so tests that draw fill it first. Draws are compared by seeding the shared
 * random generator again.
 */
#include "board/WordData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/Manager.h"
#include "board/WordData_AllWords.h"
#include "board/WordFilter.h"
#include "board/lists/WordLists.h"
#include "frame/GameDefine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/TargetManager.h"
#include "support/TestGame.h"
#include "BoardProbe.h"

using boardprobe::U8;
using platform::LogLevel;

namespace {

// The reader drops entries longer than Manager::kMaxX, so the tests fix it at 9: nine characters
// are kept and ten are dropped. Both that side and the word list are static and outlive a test,
// which is why TearDown restores the one and empties the other.
class WordDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mSavedMaxX = Manager::kMaxX;
    Manager::kMaxX = 9;
  }
  void TearDown() override {
    Manager::kMaxX = mSavedMaxX;
    WordData::mWordList.clear();
  }
  // Reads into a fresh list. pIsChenk turns on the report of entries that are not four characters
  // long; it does not remove them.
  static std::vector<std::u16string> Read(std::vector<std::u16string_view> pGroups, bool pIsChenk) {
    std::vector<std::u16string> list;
    WordData::PutStrGroupToList(pGroups, list, pIsChenk);
    return list;
  }
  int mSavedMaxX = 9;
};

// What GetTargetWord draws when it filters the whole list afresh on every call.
std::u16string LinearTargetWord(const std::vector<std::u16string>& pList, int pLength) {
  std::vector<std::u16string> candidates;
  for (const auto& w : pList) {
    if (static_cast<int>(w.size()) == pLength) candidates.push_back(w);
  }
  // Uses one random number per call, as the draw it is compared with must. The list has to hold a
  // word of the asked length, since an empty candidate list has no element to index.
  return candidates[static_cast<size_t>(GameDefine::GetRandNum(0, static_cast<int>(candidates.size())))];
}

}  // namespace

// The end of a group ends an entry as a comma does: 一刀两断 closes the first group without one and is
// not joined to the 一了百了 that follows.
TEST_F(WordDataTest, ReaderCutsAtBothCommasDropsSpacesAndEmptiesAndKeepsOrderAndRepeats) {
  const struct {
    const char* mName;
    std::vector<std::u16string_view> mGroups;
    std::vector<std::u16string> mExpected;
  } cases[] = {
      {"mixed commas and a space", {u",一了百了，,一刀两断 ,"}, {u"一了百了", u"一刀两断"}},
      {"spaces inside entries", {u"一 了百了 ， 一刀 两断"}, {u"一了百了", u"一刀两断"}},
      {"groups in order, repeats kept", {u"一了百了,一刀两断", u"一了百了"}, {u"一了百了", u"一刀两断", u"一了百了"}},
      {"only separators", {u",，, ,", u""}, {}},
      {"tab, line break and ideographic space belong to the entry", {u"一了\t百了,一刀\n两断,一　刀"},
       {u"一了\t百了", u"一刀\n两断", u"一　刀"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.mGroups, false), c.mExpected) << c.mName;
  }
}

TEST_F(WordDataTest, ReaderDropsOverlongEntriesSilentlyAndReportsMalformedOnesTwice) {
  ErrorLogGuard::Expect("这不是成语:  ");
  ErrorLogGuard::Expect("这个词语不合规: ");
  platform::Log::Capture log;
  // The reader appends, so this word stays in front and the logged total is 1 + 3 = 4: of the four
  // entries in the text, the one with ten characters is dropped.
  std::vector<std::u16string> list = {u"画龙点睛"};
  WordData::PutStrGroupToList(std::vector<std::u16string_view>{u"一二三四五六七八九十,一了百了,三个字,一二三四五六七八九"},
                              list, true);
  EXPECT_EQ(list, (std::vector<std::u16string>{u"画龙点睛", u"一了百了", u"三个字", u"一二三四五六七八九"}));
  // The count includes what the list held before.
  EXPECT_TRUE(log.Contains("词语的总数为: 4", LogLevel::kDebug));
  EXPECT_TRUE(log.Contains("这不是成语:  三个字", LogLevel::kError));
  EXPECT_TRUE(log.Contains("这个词语不合规: 三个字", LogLevel::kError));
  EXPECT_TRUE(log.Contains("这个词语不合规: 一二三四五六七八九", LogLevel::kError));
  EXPECT_EQ(log.Count("这个词语不合规: 一了百了"), 0);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.mText.find("一二三四五六七八九十"), std::string::npos);

  log.Clear();
  Read({u"三个字"}, false);
  EXPECT_EQ(log.Count("这个词语不合规: 三个字"), 0);
}

// Just a wrong length is logged. 一,百了 has four characters counting the comma, so it is refused
// without a message, while 一了百 and the empty word are logged.
TEST_F(WordDataTest, IsLegalWantsFourCharactersWithoutSeparators) {
  ErrorLogGuard::Expect("这不是成语:  ");
  const struct {
    const char16_t* mWord;
    bool mLegal;
    bool mLogged;
  } cases[] = {{u"一了百了", true, false}, {u"一了百", false, true}, {u"一,百了", false, false},
               {u"一，百了", false, false}, {u"一 百了", false, false}, {u"", false, true}};
  for (const auto& c : cases) {
    platform::Log::Capture log;
    EXPECT_EQ(WordData::IsLegal(c.mWord), c.mLegal) << U8(c.mWord);
    EXPECT_EQ(log.Contains("这不是成语:  " + U8(c.mWord), LogLevel::kError), c.mLogged) << U8(c.mWord);
  }
}

TEST_F(WordDataTest, EmbeddedListsHoldTheirEntriesInBothScripts) {
  const struct {
    const char* mName;
    const char16_t* const* mGroups;
    int mCount;
    size_t mEntries;
  } lists[] = {
      {"playable simplified", wordlists::kPlayableSimplified, wordlists::kPlayableSimplifiedCount, 4241},
      {"playable traditional", wordlists::kPlayableTraditional, wordlists::kPlayableTraditionalCount, 4241},
      {"dictionary simplified", wordlists::kDictionarySimplified, wordlists::kDictionarySimplifiedCount, 9864},
      {"dictionary traditional", wordlists::kDictionaryTraditional, wordlists::kDictionaryTraditionalCount, 9864},
  };
  std::vector<std::vector<std::u16string>> read;
  for (const auto& l : lists) {
    platform::Log::Capture log;
    std::vector<std::u16string> list = Read(WordData::Groups(l.mGroups, l.mCount), true);
    EXPECT_EQ(list.size(), l.mEntries) << l.mName;
    // Every entry passed the four-character check.
    for (const auto& line : log.Lines()) EXPECT_NE(line.mLevel, LogLevel::kError) << l.mName << ": " << line.mText;
    read.push_back(std::move(list));
  }
  EXPECT_EQ(U8(read[0][0]), "一了百了");
  EXPECT_EQ(U8(read[0][1]), "一刀两断");
  // The lists were read in the order of the table, playable ones at 0 and 1 and dictionaries at 2
  // and 3, so 2 + script is the dictionary in the same script. Reordering the table breaks this
  // pairing.
  for (int script = 0; script < 2; ++script) {
    const std::set<std::u16string> dictionary(read[2 + script].begin(), read[2 + script].end());
    for (const auto& word : read[script]) EXPECT_TRUE(dictionary.contains(word)) << U8(word);
  }
}

TEST_F(WordDataTest, GetTargetWordFallsBackToAnyLengthAndAnEmptyListAnswersNone) {
  WordData::mWordList = {u"一了百了", u"三个字", u"画龙点睛"};
  platform::Log::Capture log;
  // If no word came back, the empty text put in its place would fail the search below, as the list
  // does not hold it.
  std::u16string word = WordData::GetTargetWord(5).value_or(u"");
  EXPECT_TRUE(log.Contains("没有找到指定长度的词语，返回一个随机词语", LogLevel::kDebug));
  EXPECT_NE(std::find(WordData::mWordList.begin(), WordData::mWordList.end(), word), WordData::mWordList.end());
  log.Clear();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(WordData::GetTargetWord(3), u"三个字");
  EXPECT_EQ(log.Lines().size(), 0u);
  for (int i = 0; i < 50; ++i) EXPECT_NE(WordData::GetTargetWord(4), u"三个字");

  WordData::mWordList.clear();
  EXPECT_FALSE(WordData::GetTargetWord(4).has_value());
  EXPECT_FALSE(WordData::GetRandWord().has_value());
  EXPECT_FALSE(WordData::GetOneRandWord().has_value());
}

TEST_F(WordDataTest, GetTargetWordDrawsWhatAFreshScanWouldAndFollowsARefilledList) {
  // Read one script, draw, then refill the same list with the other script: the candidates
  // must follow the list, and every draw must equal a scan's draw from the same seed.
  for (auto groups : {WordData::Groups(wordlists::kPlayableSimplified, wordlists::kPlayableSimplifiedCount),
                      WordData::Groups(wordlists::kPlayableTraditional, wordlists::kPlayableTraditionalCount)}) {
    // Both scripts have 4241 entries, so the refilled list is as long as the one before.
    // Candidates remembered by the list's size alone would still be in the old script and fail the
    // comparison.
    WordData::mWordList.clear();
    WordData::PutStrGroupToList(groups, WordData::mWordList, false);
    WordData::mWordList.push_back(u"三个字");
    platform::Random::Seed(11);
    std::vector<std::u16string> drawn;
    // Every fifth draw asks for three characters, which just the word added above can answer. All
    // draws are made before the scan's, because both use the same generator and mixing them would
    // shift the numbers each one gets.
    for (int i = 0; i < 500; ++i) drawn.push_back(WordData::GetTargetWord(i % 5 == 4 ? 3 : 4).value_or(u""));
    platform::Random::Seed(11);
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(U8(drawn[i]), U8(LinearTargetWord(WordData::mWordList, i % 5 == 4 ? 3 : 4))) << i;
    }
  }
}

TEST(WordDataGameTest, LanguagesPickTheirScriptAndASecondReadingLeavesEachListAsEmbedded) {
  const struct {
    const char* mLanguage;
    const char16_t* mFirstPlayable;
    const char16_t* mSomePlayable;  // differs between the scripts
  } cases[] = {
      {"ChineseSimplified", u"一了百了", u"一刀两断"},
      {"ChineseTraditional", u"一了百了", u"一刀兩斷"},
      {"Japanese", u"一了百了", u"一刀兩斷"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mLanguage);
    TestGame::Config config;
    config.mScene = "GameLayer";
    config.mLanguage = c.mLanguage;
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    // The game's start does the first reading and Init the second; equal sizes after both show
    // that the lists are not appended to twice. The first word is the same in both scripts, so the
    // second one tells them apart.
    for (int reading = 0; reading < 2; ++reading) {
      if (reading == 1) WordData::Init();
      EXPECT_EQ(WordData::mWordList.size(), 4241u);
      EXPECT_EQ(WordData_AllWords::mWordList.size(), 9864u);
      EXPECT_EQ(WordFilter::GetWordList().size(), 172u);
      EXPECT_EQ(U8(WordData::mWordList[0]), U8(c.mFirstPlayable));
      EXPECT_EQ(U8(WordData::mWordList[1]), U8(c.mSomePlayable));
      EXPECT_TRUE(WordData_AllWords::IsHave(c.mSomePlayable));
    }
    game.mLog.Clear();
    // With no five-character word in the list, the fallback gives one of four; a missing answer
    // would have size 0.
    EXPECT_EQ(WordData::GetTargetWord(5).value_or(u"").size(), 4u);
    EXPECT_TRUE(game.mLog.Contains("没有找到指定长度的词语，返回一个随机词语", LogLevel::kDebug));
  }
}
