#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/GameLayer.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/sdl/PixelImage.h"
#include "support/TestGame.h"

// The first result screen of a run shows the house advert, loaded while the level was played,
// over the result board.
TEST(HouseAdvertShotTest, TheAdvertComesOverTheFirstResultScreen) {
  TestGame game({.mScene = "GameLayer", .mAdverts = "house"});
  ASSERT_TRUE(game.Started());
  game.StepSeconds(2.0f);
  GameLayer::pInstance->LoadGameOver(true);
  game.StepSeconds(4.0f);
  EXPECT_NE(game.Find("HouseAd"), nullptr);
  EXPECT_TRUE(game.Screenshot(ShotPath("house_advert_over_result.png").string()));
}

// On every phone shape the advert's close button sits on the artwork's sky, never on one of
// the logo's red tiles.
TEST(HouseAdvertShotTest, TheCloseButtonCoversNoLogoTile) {
  for (int height : {1920, 2400, 2520}) {
    for (const char* language : {"ChineseSimplified", "English"}) {
      SCOPED_TRACE(std::string(language) + " 1080x" + std::to_string(height));
      TestGame game({.mScene = "GameLayer", .mLanguage = language, .mHeight = height, .mAdverts = "house"});
      game.StepSeconds(2.0f);
      GameLayer::pInstance->LoadGameOver(true);
      game.StepSeconds(4.0f);
      platform::Object* card = game.Find("HouseAd/Creative");
      ASSERT_NE(card, nullptr);
      platform::Object* close = card->Find("CloseButton");
      const platform::Sprite* art = card->GetComponent<platform::Image>()->GetSprite();
      platform::PixelImage pixels;
      ASSERT_TRUE(platform::PixelImage::Load((platform::Resources::GetRoot() / (art->mPath + ".png")).string(), pixels));
      // The close button's square in the artwork's pixels (rows from the top).
      float kx = pixels.mWidth / card->GetSize().x, ky = pixels.mHeight / card->GetSize().y;
      platform::Vector3 at = close->GetLocalPosition();
      float half = close->GetSize().x / 2;
      int x0 = static_cast<int>((at.x - half + card->GetSize().x / 2) * kx);
      int x1 = static_cast<int>((at.x + half + card->GetSize().x / 2) * kx);
      int y0 = static_cast<int>((card->GetSize().y / 2 - at.y - half) * ky);
      int y1 = static_cast<int>((card->GetSize().y / 2 - at.y + half) * ky);
      int tile = 0;
      for (int y = std::max(0, y0); y < std::min(pixels.mHeight, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(pixels.mWidth, x1); ++x) {
          platform::Color c = pixels.At(x, y);
          tile += c.a > 0.5f && c.r > 0.75f && c.g < 0.5f && c.b < 0.45f;
        }
      }
      EXPECT_EQ(tile, 0);
    }
  }
}
