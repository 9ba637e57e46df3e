/*
 * Drives the game into named screen states on a 1080x1920 screen and measures contrast there,
 * failing below 4.5. One test walks a table of states and checks the texts found under each root;
 * the other checks three pause pictures against colours given by hand. Each case builds its own
 * StateGame, so no screen inherits another's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Text.h"
#include "support/ScreenStates.h"

using platform::Object;

// Every text on the panels and buttons stands out from what is drawn under it by at least
// 4.5 : 1, read from the drawn pixels.
namespace {

struct ScreenCase {
  // Must be a name FindScreenState knows, because its result is dereferenced at once.
  const char* mState;
  const char* mRoot;
};
const ScreenCase kScreens[] = {
    {"rating_dialog", "Canvas/ZebDlg(Clone)"},  {"no_network", "Canvas/ZebDlg(Clone)"},
    {"won", "Prefab_GameOver(Clone)"},          {"lost", "Prefab_GameOver(Clone)"},
    {"player_info", "Prefab_PlayerInfo(Clone)"}, {"checking_tool", "Canvas/Content"},
    {"menu_developer", "Canvas/TESTButton"},
};

}  // namespace

TEST(TextContrastTest, PanelAndButtonTextsReadAtFourAndAHalfToOne) {
  for (const char* language : {"ChineseSimplified", "English"}) {
    for (const ScreenCase& screen : kScreens) {
      SCOPED_TRACE(std::string(screen.mState) + " " + language);
      StateGame state(*FindScreenState(screen.mState), language, 1080, 1920);
      ASSERT_TRUE(state.mReached);
      Object* root = state.mGame.Find(screen.mRoot);
      ASSERT_NE(root, nullptr);
      std::vector<Object*> texts = ShownTexts(root);
      // Without this, a root showing no text would pass with nothing measured.
      ASSERT_FALSE(texts.empty());
      for (Object* text : texts) {
        double contrast = state.mGame.DrawnTextContrast(text);
        EXPECT_GE(contrast, 4.5) << text->GetName() << " \"" << text->GetComponent<platform::Text>()->GetText() << "\"";
      }
    }
  }
}

// The pause screen's captions are pictures of words, each drawn for its own button.
TEST(TextContrastTest, PauseCaptionsReadAtFourAndAHalfToOne) {
  // A picture has no text colour to ask for, so the letters' colours are stated here; ink is 59,
  // 47, 42 out of 255, about 0.23, 0.18, 0.16.
  const platform::Color white{1, 1, 1, 1}, ink{0x3b / 255.0f, 0x2f / 255.0f, 0x2a / 255.0f, 1};
  for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"}) {
    SCOPED_TRACE(language);
    StateGame state(*FindScreenState("pause"), language, 1080, 1920);
    ASSERT_TRUE(state.mReached);
    Object* screen = state.mGame.Find("Prefab_GamePause(Clone)");
    ASSERT_NE(screen, nullptr);
    const std::pair<const char*, platform::Color> captions[] = {{"1/Image", white}, {"2/Image", ink}, {"3/Image", white}};
    for (const auto& [path, colour] : captions) {
      EXPECT_GE(state.mGame.DrawnContrast(screen->Find(path), colour), 4.5) << path;
    }
  }
}
