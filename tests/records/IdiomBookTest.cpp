#include <gtest/gtest.h>

#include "board/IdiomPinyin.h"
#include "frame/GameDefine.h"
#include "platform/Prefs.h"
#include "platform/Utf.h"
#include "records/IdiomBook.h"

namespace {

using platform::Prefs;
using platform::Utf;

// The query is UTF-8, as typed, and the idiom is UTF-16, as the dictionary lookup takes it.
struct SearchCase {
  const char* mQuery;
  const char16_t* mIdiom;
  bool mMatches;
};

TEST(IdiomBookTest, SearchFindsCharactersInitialsAndTonelessSyllables) {
  // A match may start inside the idiom but has to follow its order, and one query may mix forms:
  // "xinyy" is a whole syllable and two initials. Initials follow the reading of the idiom, so
  // "ypsh" matches where "ybsh" does not. The vowel ü can be typed as v or as u.
  const SearchCase cases[] = {
      // characters, anywhere in the idiom and in either script
      {"一心", u"一心一意", true},
      {"心一意", u"一心一意", true},
      {"一 心", u"一心一意", true},
      {"兩斷", u"一刀两断", true},
      {"两断", u"一刀兩斷", true},
      {"一意心", u"一心一意", false},
      // initials
      {"yxyy", u"一心一意", true},
      {"xyy", u"一心一意", true},
      {"YXYY", u"一心一意", true},
      {"ypsh", u"一暴十寒", true},
      {"ybsh", u"一暴十寒", false},
      {"yyxy", u"一心一意", false},
      // toneless syllables, whole or begun, with or without spaces
      {"yi xin", u"一心一意", true},
      {"yixin", u"一心一意", true},
      {"yi xin yi yi", u"一心一意", true},
      {"xinyy", u"一心一意", true},
      {"yi x", u"一心一意", true},
      {"yī xīn", u"一心一意", true},
      {"yi2 xin", u"一心一意", true},
      {"qiang ci", u"强词夺理", true},
      {"lv jian", u"屡见不鲜", true},
      {"lu jian", u"屡见不鲜", true},
      // a space inside a syllable, or letters of no syllable, find nothing
      {"y ixin", u"一心一意", false},
      {"xi n", u"一心一意", false},
      {"zzz", u"一心一意", false},
      {"yi xin yi yi yi", u"一心一意", false},
      {"", u"一心一意", true},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.mQuery);
    int position = IdiomPinyin::PositionOf(c.mIdiom);
    // A negative position means the idiom is unknown, and At must not be called with it.
    ASSERT_GE(position, 0);
    EXPECT_EQ(IdiomBook::Matches(IdiomPinyin::At(position), c.mQuery), c.mMatches);
  }
}

class IdiomBookStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Close();
    GameDefine::kLauguage = GameLauguage::kChineseSimplified;
  }
  // The language is a static that outlives the test, so it is set again here for whatever runs
  // next.
  void TearDown() override {
    Prefs::Close();
    GameDefine::kLauguage = GameLauguage::kChineseTraditional;
  }
};

TEST_F(IdiomBookStoreTest, TheBookHoldsEachIdiomOnceInEitherScriptAndSortsAndFilters) {
  Prefs::AddFoundWord("一心一意", 1, 1000);
  Prefs::AddFoundWord("捨己為人", 3, 2000);   // found in traditional script
  Prefs::AddFoundWord("舍己为人", 1, 3000);   // the same idiom, later, in simplified script
  Prefs::AddFoundWord("一刀两断", 2, 4000);
  Prefs::AddFoundWord("not an idiom", 2, 5000);

  std::vector<IdiomBook::Entry> entries = IdiomBook::Entries();
  auto texts = [](const std::vector<IdiomBook::Entry>& pEntries) {
    std::vector<std::u16string> out;
    for (const IdiomBook::Entry& e : pEntries) out.push_back(IdiomBook::TextAt(e.mPosition));
    return out;
  };
  EXPECT_EQ(texts(entries), (std::vector<std::u16string>{u"一刀两断", u"舍己为人", u"一心一意"}));
  EXPECT_EQ(entries[1].mFirstFound, 2000);
  EXPECT_EQ(IdiomBook::Count(), 3);
  EXPECT_EQ(texts(IdiomBook::Filter(entries, "", IdiomBook::Order::kStrokes)),
            (std::vector<std::u16string>{u"一刀两断", u"一心一意", u"舍己为人"}));
  EXPECT_EQ(texts(IdiomBook::Filter(entries, "y", IdiomBook::Order::kNewest)),
            (std::vector<std::u16string>{u"一刀两断", u"一心一意"}));
  EXPECT_TRUE(IdiomBook::Filter(entries, "zzz", IdiomBook::Order::kNewest).empty());

  GameDefine::kLauguage = GameLauguage::kChineseTraditional;
  EXPECT_EQ(texts(IdiomBook::Entries()), (std::vector<std::u16string>{u"一刀兩斷", u"捨己為人", u"一心一意"}));
  // Two simplified idioms share one traditional text.
  EXPECT_EQ(IdiomBook::Total(), 9863);
  GameDefine::kLauguage = GameLauguage::kChineseSimplified;
  EXPECT_EQ(IdiomBook::Total(), 9864);
}

// An idiom found under a text the dictionary has since dropped (a misspelling, a traditional form
// corrected later) stays in the book as the idiom it became, once, from its first find.
TEST_F(IdiomBookStoreTest, AnIdiomFoundUnderAFormerTextStaysInTheBook) {
  Prefs::AddFoundWord("再接再历", 1, 1000);
  Prefs::AddFoundWord("子醜寅卯", 2, 2000);
  Prefs::AddFoundWord("再接再厉", 1, 3000);
  std::vector<std::u16string> texts;
  const std::vector<IdiomBook::Entry> entries = IdiomBook::Entries();
  for (const IdiomBook::Entry& e : entries) texts.push_back(IdiomBook::TextAt(e.mPosition));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"子丑寅卯", u"再接再厉"}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].mFirstFound, 1000);
  EXPECT_EQ(IdiomPinyin::PositionOf(u"一刀两段"), IdiomPinyin::PositionOf(u"一刀两断"));
  EXPECT_EQ(IdiomPinyin::PositionOf(u"一刀两叚"), -1);
}

}  // namespace
