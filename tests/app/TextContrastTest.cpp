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
      ASSERT_FALSE(texts.empty());
      for (Object* text : texts) {
        double contrast = state.mGame.DrawnTextContrast(text);
        EXPECT_GE(contrast, 4.5) << text->GetName() << " \"" << text->GetComponent<platform::Text>()->GetText() << "\"";
      }
    }
  }
}
