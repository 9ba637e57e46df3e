#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/sdl/PixelImage.h"
#include "support/TestGame.h"

namespace {
struct Screen {
  int mWidth, mHeight;
};
const Screen kScreens[] = {{1080, 1920}, {1536, 2048}};
const char* const kLanguages[] = {"ChineseSimplified", "ChineseTraditional", "English"};

std::string Name(const char* pWhat, const char* pLanguage, const Screen& pScreen) {
  return std::string(pWhat) + "_" + pLanguage + "_" + std::to_string(pScreen.mWidth) + "x" +
         std::to_string(pScreen.mHeight) + ".png";
}
}  // namespace

// The menu as a player first sees it, in each script, on a phone and on a tablet: the logo,
// the three difficulty buttons with their captions and the sound switch are all on screen.
TEST(MenuShotTest, MenuInEveryScriptOnPhoneAndTablet) {
  for (const Screen& screen : kScreens) {
    for (const char* language : kLanguages) {
      TestGame game({.mLanguage = language, .mWidth = screen.mWidth, .mHeight = screen.mHeight});
      ASSERT_TRUE(game.Started());
      game.StepSeconds(0.3f);
      // Whole on the canvas, 600 units high and as wide as the screen's shape, both ways.
      for (const char* part : {"Canvas/Group/Logo", "Canvas/Group/1", "Canvas/Group/1/Image", "Canvas/Group/2",
                               "Canvas/Group/2/Image", "Canvas/Group/3", "Canvas/Group/3/Image",
                               "Canvas/Group/SoundButton", "Canvas/Group/BookButton"}) {
        platform::Object* object = game.Find(part);
        ASSERT_NE(object, nullptr) << part;
        const platform::Vector3 at = object->GetWorldPosition(), scale = object->GetWorldScale();
        const float halfWidth = 300.0f * screen.mWidth / screen.mHeight;
        EXPECT_GT(object->GetSize().x * scale.x, 0) << part;
        EXPECT_GT(object->GetSize().y * scale.y, 0) << part;
        EXPECT_LT(std::abs(at.x) + object->GetSize().x * scale.x * 0.5f, halfWidth + 1) << part;
        EXPECT_LT(std::abs(at.y) + object->GetSize().y * scale.y * 0.5f, 300.0f + 1) << part;
      }
      std::filesystem::path file = ShotPath(Name("menu", language, screen));
      ASSERT_TRUE(game.Screenshot(file.string()));
      platform::PixelImage image;
      ASSERT_TRUE(platform::PixelImage::Load(file.string(), image));
      EXPECT_EQ(image.mWidth, screen.mWidth);
    }
  }
}

// The rating prompt over the menu, in Chinese and in Korean.
TEST(MenuShotTest, RatingDialogInChineseAndKorean) {
  for (const char* language : {"ChineseSimplified", "Korean"}) {
    std::filesystem::path dir = MakeTempDir("idiom-hunt-shot");
    platform::Prefs::Open(dir);
    platform::Prefs::SetInt("EnterGameNumKey", 4);
    platform::Prefs::Close();
    TestGame game({.mLanguage = language, .mDataDir = dir, .mStoreLink = TestGame::kTestStoreLink});
    game.StepSeconds(1.0f);
    ASSERT_NE(game.Find("Canvas/ZebDlg(Clone)"), nullptr) << language;
    EXPECT_TRUE(game.Screenshot(ShotPath(std::string("rating_") + language + ".png").string()));
    std::filesystem::remove_all(dir);
  }
}
