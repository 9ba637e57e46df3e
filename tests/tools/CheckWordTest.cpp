/*
 * Runs the word-checking scene inside a whole game: taps, typed text and steps go in, and the page
 * label, the cells, the log and the stored page are read back. Open starts the game, loads the
 * scene and finds the tool, so it comes before any other helper. The expected numbers hang
 * together: 4241 words at 39 to a page fill 108 pages and leave 29 words for page 109, so a change
 * to the word lists changes several tests at once.
 */
#include "tools/CheckWord.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "support/TestGame.h"

namespace {
// The checking tool reached from the menu, as the developer button does.
class CheckWordTest : public ::testing::Test {
 protected:
  // A negative pStoredPage leaves the stored page as the new game has it. Calling Open again
  // replaces the whole game, so object pointers taken from the earlier one must not be kept.
  void Open(const std::string& pLanguage, int pStoredPage = -1, int pWidth = 1080, int pHeight = 1920) {
    mGame = std::make_unique<TestGame>(TestGame::Config{.mLanguage = pLanguage, .mWidth = pWidth, .mHeight = pHeight});
    ASSERT_TRUE(mGame->Started());
    mGame->Step();
    // Written once the game has started but before the scene loads, since the tool takes its first
    // page from here as it opens.
    if (pStoredPage >= 0) platform::Prefs::SetInt("Page", pStoredPage);
    mGame->GetEngine().LoadScene("CheckWord");
    mGame->Step(2);
    mTool = mGame->Find("CheckWord")->GetComponent<CheckWord>();
    ASSERT_NE(mTool, nullptr);
  }
  std::string Index() { return mTool->GetObject()->Find("Index")->GetComponent<platform::Text>()->GetText(); }
  // Cells past the end of the list stay in place with empty text, so the size of GetTextList
  // doesn't tell how full a page is.
  int FilledCells() {
    int filled = 0;
    for (platform::Text* cell : mTool->GetTextList()) filled += !cell->GetText().empty();
    return filled;
  }
  void Press(const char* pChild) { mGame->TapObject(mTool->GetObject()->Find(pChild)); }
  // Types as a player would: focus the field, enter the text, press Return, then confirm with OK.
  // Return goes down and up in separate steps, so that the game sees a press and then a release.
  void TypePage(const std::string& pText) {
    Press("InputField");
    platform::Input::QueueText(pText);
    mGame->Step();
    platform::Input::QueueKey(platform::KeyCode::kReturn, true);
    mGame->Step();
    platform::Input::QueueKey(platform::KeyCode::kReturn, false);
    mGame->Step();
    Press("OKButton");
  }

  std::unique_ptr<TestGame> mGame;
  // Belongs to the scene in mGame, not to the fixture; Open looks it up anew each time.
  CheckWord* mTool = nullptr;
};
}  // namespace

TEST_F(CheckWordTest, PagesThroughTheSimplifiedListWithWrapAround) {
  Open("ChineseSimplified");
  EXPECT_EQ(mTool->GetTotalPage(), 109);
  EXPECT_EQ(Index(), "1 / 109");
  EXPECT_EQ(mTool->GetTextList().size(), 39u);
  EXPECT_EQ(mTool->GetTextList()[0]->GetText(), "一了百了");
  EXPECT_EQ(mTool->GetTextList()[1]->GetText(), "一刀两断");
  Press("Button01");
  EXPECT_EQ(Index(), "109 / 109");
  // 4241 - 108 * 39 = 29 words are left for the last page.
  EXPECT_EQ(FilledCells(), 29);
  EXPECT_EQ(platform::Prefs::GetInt("Page"), 109);
  Press("Button02");
  EXPECT_EQ(Index(), "1 / 109");
  EXPECT_EQ(FilledCells(), 39);
}

TEST_F(CheckWordTest, TypedPagesAreLimitedToTheList) {
  ErrorLogGuard::Expect("这个数字不是正常的数字: ");
  Open("ChineseSimplified");
  struct Case {
    const char* mTyped;
    const char* mIndex;
    bool mNumberError;
  };
  // The rows share one open tool, so each starts on the page the row before left. That makes the
  // last one telling: "12a" comes after page 109 and shows page 1, so bad text goes to the first
  // page instead of staying put. Numbers out of range are limited without an error.
  const Case cases[] = {{"12", "12 / 109", false}, {"0", "1 / 109", false},   {"-3", "1 / 109", false},
                        {"500", "109 / 109", false}, {"12a", "1 / 109", true}};
  for (const Case& c : cases) {
    // Without this, an error logged by an earlier row could still be found.
    mGame->mLog.Clear();
    TypePage(c.mTyped);
    EXPECT_EQ(Index(), c.mIndex) << c.mTyped;
    EXPECT_EQ(mGame->mLog.Contains(std::string("这个数字不是正常的数字: ") + c.mTyped, platform::LogLevel::kError),
              c.mNumberError)
        << c.mTyped;
  }
}

TEST_F(CheckWordTest, StoredPageIsLimitedWhenTheToolOpens) {
  Open("ChineseSimplified", 500);
  EXPECT_EQ(Index(), "109 / 109");
}

TEST_F(CheckWordTest, ShippedListsPassTheCheckInBothScripts) {
  for (const char* language : {"ChineseSimplified", "ChineseTraditional"}) {
    Open(language);
    // Gives the check time to run to its end before the log is read.
    mGame->StepSeconds(1.2f);
    const auto& lines = mGame->mLog.Lines();
    ASSERT_FALSE(lines.empty());
    // The success message must be the very last line, so anything logged after it fails the test
    // too.
    EXPECT_EQ(lines.back().mText, "恭喜，没有任何问题!") << language;
    EXPECT_TRUE(mGame->mLog.Contains("共有词语: 4241 个")) << language;
  }
}

TEST_F(CheckWordTest, BackButtonReturnsToTheMenu) {
  Open("ChineseSimplified");
  Press("BackButton");
  mGame->Step();
  EXPECT_EQ(mGame->GetEngine().GetSceneName(), "Menu");
}

// Every control and every cell is inside the screen, from a tablet to a tall phone.
TEST_F(CheckWordTest, APageFitsEveryScreenShape) {
  for (auto [width, height] : {std::pair{1536, 2048}, std::pair{1080, 1920}, std::pair{1080, 2400}}) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(screen);
    Open("ChineseSimplified", -1, width, height);
    Press("Button02");
    // The canvas is 600 units high at every shape, so half its width is 300 * width / height: 225
    // on the 1536 x 2048 tablet but only 135 at 1080 x 2400.
    const float halfWidth = 300.0f * width / height;
    platform::Object* tool = mTool->GetObject();
    for (int i = 0; i < tool->GetChildCount(); ++i) {
      platform::Object* part = tool->GetChild(i);
      // Measures from the middle of the part, so it holds for parts whose pivot is centred. World
      // scale is included because a scaled parent changes the width on screen.
      const float x = part->GetWorldPosition().x, half = part->GetSize().x * part->GetWorldScale().x * 0.5f;
      EXPECT_GE(x - half, -halfWidth) << part->GetName();
      EXPECT_LE(x + half, halfWidth) << part->GetName();
    }
    EXPECT_TRUE(mGame->Screenshot(ShotPath("checkword_" + screen + ".png").string()));
  }
}

// The empty page field shows its placeholder; a press hides it while typing, and it comes back
// only when the field is left empty again.
TEST_F(CheckWordTest, ThePageFieldShowsAPlaceholderWhileEmpty) {
  Open("ChineseSimplified");
  platform::Object* placeholder = mTool->GetObject()->Find("InputField/Placeholder");
  ASSERT_NE(placeholder, nullptr);
  EXPECT_TRUE(placeholder->IsActiveSelf());
  Press("InputField");
  EXPECT_FALSE(placeholder->IsActiveSelf());
  TypePage("7");
  EXPECT_EQ(Index(), "7 / 109");
  EXPECT_FALSE(placeholder->IsActiveSelf());
  Press("InputField");
  // One Backspace is enough, as "7" is the only character typed. Return then ends the typing, and
  // only after that is the placeholder expected back.
  platform::Input::QueueKey(platform::KeyCode::kBackspace, true);
  mGame->Step();
  platform::Input::QueueKey(platform::KeyCode::kBackspace, false);
  platform::Input::QueueKey(platform::KeyCode::kReturn, true);
  mGame->Step();
  platform::Input::QueueKey(platform::KeyCode::kReturn, false);
  mGame->Step();
  EXPECT_TRUE(placeholder->IsActiveSelf());
}
