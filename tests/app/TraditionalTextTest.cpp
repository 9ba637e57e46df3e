// Traditional script is written in Taiwan's standard forms everywhere the game shows it (為, 眾,
// 群, 吃, 裡, 著, not OpenCC's reference forms 爲, 衆, 羣, 喫, 裏, 着), and the board never
// teaches a well-known misspelling.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/WordData.h"
#include "board/lists/WordLists.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/GameUI.h"
#include "records/GameData.h"
#include "shell/ZebDlg.h"
#include "support/TestGame.h"

using platform::Object;
using platform::Utf;

namespace {
// The first word of every line of a committed list of the word-list tool, # comments skipped.
std::vector<std::u16string> FirstWords(const std::string& pFile) {
  std::ifstream in(std::string(IDIOM_HUNT_WORDLIST_TOOL) + "/" + pFile);
  // A missing file is only a non-fatal failure here, because gtest's ASSERT macros need a function
  // returning void. The list then comes back empty, and the callers' size checks stop the test.
  EXPECT_TRUE(in) << pFile;
  std::vector<std::u16string> words;
  std::string line;
  while (std::getline(in, line)) {
    // Only a # in the very first column marks a comment. One after leading spaces would be read as
    // a word.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string word;
    // Extraction skips leading blanks and stops at the next one, so the rest of the line is free
    // for notes, and a line of blanks alone adds nothing.
    if (fields >> word) words.push_back(Utf::ToUtf16(word));
  }
  return words;
}

std::set<char16_t> ReferenceForms() {
  std::set<char16_t> forms;
  for (const auto& word : FirstWords("reference_forms.txt")) {
    // The size counts UTF-16 units, so a character outside the basic plane would count as two and
    // fail here. Just its first unit would then enter the set, since the comparison works unit by
    // unit.
    EXPECT_EQ(word.size(), 1u) << Utf::ToUtf8(word);
    if (!word.empty()) forms.insert(word[0]);
  }
  return forms;
}

// The reference forms in pText, empty when it has none.
std::u16string FormsIn(const std::u16string& pText, const std::set<char16_t>& pForms) {
  std::u16string held;
  for (char16_t c : pText) {
    // Offenders keep their order and repeats: a text with 爲 twice and 着 once gives three
    // characters, which the failure message then prints.
    if (pForms.contains(c)) held += c;
  }
  return held;
}

std::vector<std::u16string> Entries(const char16_t* const* pGroups, int pCount) {
  std::vector<std::u16string> list;
  WordData::PutStrGroupToList(WordData::Groups(pGroups, pCount), list, false);
  return list;
}

// Activity is not tested on the way down, so the texts of switched-off objects are gathered too. A
// null root adds nothing.
void CollectTexts(const Object* pObject, std::set<std::string>& pTexts) {
  if (!pObject) return;
  if (auto* text = pObject->GetComponent<platform::Text>()) {
    if (!text->GetText().empty()) pTexts.insert(text->GetText());
  }
  for (int i = 0; i < pObject->GetChildCount(); ++i) CollectTexts(pObject->GetChild(i), pTexts);
}

// Both roots are walked because the persistent one hangs outside the scene's tree. Calls add to
// the same set, so one set can gather several screens and games.
void CollectShown(TestGame& pGame, std::set<std::string>& pTexts) {
  CollectTexts(pGame.GetEngine().GetSceneRoot(), pTexts);
  CollectTexts(pGame.GetEngine().GetPersistentRoot(), pTexts);
}
}  // namespace

TEST(TraditionalTextTest, BuiltInListsUseTaiwanFormsAndHoldNoMisspelling) {
  const std::set<char16_t> forms = ReferenceForms();
  // Guards against an empty pass: with no forms loaded, FormsIn would return an empty string for
  // every entry and the checks below would all succeed.
  ASSERT_GE(forms.size(), 30u);
  ASSERT_TRUE(forms.contains(u'爲') && forms.contains(u'着')) << "reference_forms.txt lost its content";
  const struct {
    const char* mName;
    std::vector<std::u16string> mEntries;
  } lists[] = {
      {"playable", Entries(wordlists::kPlayableTraditional, wordlists::kPlayableTraditionalCount)},
      {"dictionary", Entries(wordlists::kDictionaryTraditional, wordlists::kDictionaryTraditionalCount)},
      {"keywords", Entries(wordlists::kKeywordsTraditional, wordlists::kKeywordsTraditionalCount)},
  };
  for (const auto& l : lists) {
    ASSERT_FALSE(l.mEntries.empty()) << l.mName;
    for (const auto& entry : l.mEntries) {
      EXPECT_EQ(Utf::ToUtf8(FormsIn(entry, forms)), "") << l.mName << ": " << Utf::ToUtf8(entry);
    }
  }

  const std::vector<std::u16string> misspellings = FirstWords("misspellings.txt");
  ASSERT_GE(misspellings.size(), 10u);
  const std::vector<std::u16string> playable =
      Entries(wordlists::kPlayableSimplified, wordlists::kPlayableSimplifiedCount);
  const std::vector<std::u16string> dictionary =
      Entries(wordlists::kDictionarySimplified, wordlists::kDictionarySimplifiedCount);
  // Lookups match whole entries, so a misspelling inside a longer entry is not noticed.
  const std::set<std::u16string> playableSet(playable.begin(), playable.end());
  const std::set<std::u16string> dictionarySet(dictionary.begin(), dictionary.end());
  for (const auto& word : misspellings) {
    EXPECT_FALSE(playableSet.contains(word)) << Utf::ToUtf8(word);
    EXPECT_FALSE(dictionarySet.contains(word)) << Utf::ToUtf8(word);
  }
  // A variant spelling left off the boards is still accepted when a player finds it.
  EXPECT_FALSE(playableSet.contains(u"心惊胆颤"));
  EXPECT_TRUE(dictionarySet.contains(u"心惊胆颤"));
}

TEST(TraditionalTextTest, EveryScreenShowsTaiwanForms) {
  const std::set<char16_t> forms = ReferenceForms();
  std::set<std::string> shown;

  {
    // The braces end this game before the next one is built, while the gathered texts outlive it.
    TestGame game({.mLanguage = "ChineseTraditional"});
    ASSERT_TRUE(game.Started());
    game.StepSeconds(0.6f);
    CollectShown(game, shown);
    ZebDlg::CreateDlg(DlgType::kDlgCommentGame, "", true, nullptr, nullptr, false, "OK", "NO");
    game.Step();
    CollectShown(game, shown);
    // The word-list tool's first page.
    game.GetEngine().LoadScene("CheckWord");
    game.Step(3);
    CollectShown(game, shown);
  }
  {
    TestGame game({.mScene = "GameLayer", .mLanguage = "ChineseTraditional"});
    ASSERT_TRUE(game.Started());
    game.Step();
    CollectShown(game, shown);
    GameLayer::pInstance->mGameUI->PauseGame();
    game.Step();
    CollectShown(game, shown);
  }
  for (bool win : {true, false}) {
    // A fresh game for each outcome, so the lost result does not start from what the won one left
    // behind.
    TestGame game({.mScene = "GameLayer", .mLanguage = "ChineseTraditional"});
    GameData::SetPlayerMaxLevel(40, GameDifficulty::kSimply);
    game.Step();
    Object* result = game.ShowResult(win);
    ASSERT_NE(result, nullptr);
    game.TapObject(result->Find("Board/InfoButton"));
    CollectShown(game, shown);
    // Titles and dialog words are asked for directly, so they are checked even where no visited
    // screen displays them.
    for (int i = 0; i < 8; ++i) shown.insert(GameData::GetTitle(i));
    for (int i = 0; i < 2; ++i) shown.insert(ZebDlg::GetWord(i));
  }

  // The walk reached the dialog, the word-list tool, the result lines and the player panel.
  for (const char* expected : {"遊戲提示", "一刀兩斷", "積分 +", "玩家資訊", "至尊王者"}) {
    bool found = false;
    // A substring is enough, since a shown text may carry more than the expected part, such as a
    // number after "積分 +". Without this check, a screen that failed to open would simply add no
    // texts and the last loop would still pass.
    for (const auto& text : shown) found = found || text.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << expected;
  }
  for (const auto& text : shown) EXPECT_EQ(Utf::ToUtf8(FormsIn(Utf::ToUtf16(text), forms)), "") << text;
}
