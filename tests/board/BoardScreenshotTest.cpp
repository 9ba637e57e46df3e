#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "board/Block.h"
#include "board/Manager.h"
#include "platform/Drawer.h"
#include "platform/Object.h"
#include "platform/sdl/PixelImage.h"
#include "BoardProbe.h"

using boardprobe::GameScene;
using boardprobe::NewBoard;

namespace {

bool IsInk(std::uint32_t pPixel) {
  const int r = (pPixel >> 16) & 0xFF, g = (pPixel >> 8) & 0xFF, b = pPixel & 0xFF;
  return r * 3 + g * 6 + b < 1100;  // the ink is about 500, the paper above 2300
}

// The board's frame is warm wood; the paper inside it and the scene around it are not.
bool IsWood(std::uint32_t pPixel) {
  const int r = (pPixel >> 16) & 0xFF, b = pPixel & 0xFF;
  return r - b > 60;
}

}  // namespace

// Draws boards of every side on a phone and a tablet in both scripts, keeps the pictures in
// board-shots/ and checks every cell: its character is drawn, inside the cell and centred on
// it, and the background's frame stands the same distance off the grid on every side.
TEST(BoardScreenshotTest, EveryCellShowsItsCharacterCentredOnTheBackground) {
  std::filesystem::create_directories("board-shots");
  const struct {
    int mWidth, mHeight;
  } screens[] = {{1080, 1920}, {1536, 2048}};
  const struct {
    const char* mLanguage;
    const char* mTag;
  } scripts[] = {{"ChineseSimplified", "CN"}, {"ChineseTraditional", "CTW"}};
  const GameDifficulty difficulties[] = {GameDifficulty::kSimply, GameDifficulty::kMedium, GameDifficulty::kHard};
  for (const auto& screen : screens) {
    for (const auto& script : scripts) {
      TestGame game(GameScene(screen.mWidth, screen.mHeight, script.mLanguage));
      for (GameDifficulty difficulty : difficulties) {
        Manager* manager = NewBoard(game, difficulty, 7);
        game.StepSeconds(1.0f);  // past the curtain
        const int side = Manager::kMaxX;
        const std::string file = "board-shots/" + std::string(script.mTag) + "-" + std::to_string(side) + "x" +
                                 std::to_string(side) + "-" + std::to_string(screen.mWidth) + "x" +
                                 std::to_string(screen.mHeight) + ".png";
        SCOPED_TRACE(file);
        ASSERT_TRUE(game.Screenshot(file));
        platform::PixelImage image;
        ASSERT_TRUE(platform::PixelImage::Load(file, image));

        const float cellPixels = Manager::kBlockSize * platform::Drawer::PixelsPerUnit();
        float worst = 0;
        for (int x = 0; x < side; ++x) {
          for (int y = 0; y < side; ++y) {
            const platform::ScreenQuad cell =
                platform::Drawer::QuadAt(manager->GetPoint(static_cast<float>(x), static_cast<float>(y)),
                                         {Manager::kBlockSize, Manager::kBlockSize}, 0);
            int left = image.mWidth, right = -1, top = image.mHeight, bottom = -1, ink = 0;
            const int x0 = static_cast<int>(cell.mCenterX - cell.mWidth / 2), x1 = static_cast<int>(cell.mCenterX + cell.mWidth / 2);
            const int y0 = static_cast<int>(cell.mCenterY - cell.mHeight / 2), y1 = static_cast<int>(cell.mCenterY + cell.mHeight / 2);
            for (int py = y0; py < y1; ++py) {
              for (int px = x0; px < x1; ++px) {
                if (!IsInk(image.Get(px, py))) continue;
                ++ink;
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
              }
            }
            const std::string what = boardprobe::U8(manager->mBlocks[x][y]->mWord) + " at " + std::to_string(x) + "," +
                                     std::to_string(y);
            ASSERT_GT(ink, 0) << what;
            // Nothing of the character touches the cell's edge, and it fills a good part of it.
            EXPECT_GT(left, x0 + 1) << what;
            EXPECT_LT(right, x1 - 2) << what;
            EXPECT_GT(top, y0 + 1) << what;
            EXPECT_LT(bottom, y1 - 2) << what;
            EXPECT_GT(std::max(right - left, bottom - top), cellPixels * 0.3f) << what;
            const float dx = (left + right) * 0.5f - cell.mCenterX, dy = (top + bottom) * 0.5f - cell.mCenterY;
            worst = std::max({worst, std::fabs(dx) / cellPixels, std::fabs(dy) / cellPixels});
          }
        }
        // A glyph's box may sit a little off its cell's centre, never by much.
        EXPECT_LT(worst, 0.12f);
        std::printf("%s: worst glyph offset %.3f of a cell\n", file.c_str(), worst);

        // The background's wooden frame begins 7.5 units outside the grid on every side.
        const float ppu = platform::Drawer::PixelsPerUnit();
        const platform::ScreenQuad grid = platform::Drawer::QuadAt(
            manager->GetPoint((side - 1) * 0.5f, (side - 1) * 0.5f), {side * Manager::kBlockSize, side * Manager::kBlockSize}, 0);
        const struct {
          const char* mName;
          float mEdgeX, mEdgeY, mOutX, mOutY;  // the expected outer edge and the outward direction
        } edges[] = {
            {"left", grid.mCenterX - grid.mWidth / 2 - 7.5f * ppu, grid.mCenterY, -1, 0},
            {"right", grid.mCenterX + grid.mWidth / 2 + 7.5f * ppu, grid.mCenterY, 1, 0},
            {"top", grid.mCenterX, grid.mCenterY - grid.mHeight / 2 - 7.5f * ppu, 0, -1},
            {"bottom", grid.mCenterX, grid.mCenterY + grid.mHeight / 2 + 7.5f * ppu, 0, 1},
        };
        for (const auto& e : edges) {
          auto at = [&](float pUnits) {
            return image.Get(static_cast<int>(e.mEdgeX + e.mOutX * pUnits * ppu),
                             static_cast<int>(e.mEdgeY + e.mOutY * pUnits * ppu));
          };
          EXPECT_TRUE(IsWood(at(-3))) << e.mName;
          EXPECT_FALSE(IsWood(at(1.5f))) << e.mName;
        }
      }
    }
  }
}
