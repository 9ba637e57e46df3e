#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/BoardProbe.h"
#include "board/Block.h"
#include "board/Manager.h"
#include "level/GameLayer.h"
#include "platform/Object.h"
#include "platform/sdl/PixelImage.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "play/UserSelectWord.h"
#include "support/TestGame.h"

using platform::Color;
using platform::Vector3;

// A level in play on the main screen shapes: three idioms found (their capsules in the first
// three colours under the characters, their slots filled) and a drag in progress with its
// bubble. Saved for review when IDIOM_HUNT_SHOT_DIR names a folder.
namespace {

struct Shape {
  int mWidth, mHeight;
};
const Shape kShapes[] = {{1080, 1920}, {1536, 2048}, {1080, 2160}};

std::filesystem::path ShotFile(const Shape& pShape) {
  return ShotPath("selection_" + std::to_string(pShape.mWidth) + "x" + std::to_string(pShape.mHeight) + ".png");
}

float Distance(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST(SelectionScreenshotTest, ALevelInPlayShowsCapsulesSlotsAndTheBubble) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.mWidth) + "x" + std::to_string(shape.mHeight));
    TestGame::Config config;
    config.mWidth = shape.mWidth;
    config.mHeight = shape.mHeight;
    config.mSeed = 5;
    config.mPlayDifficulty = 1;
    config.mPlayLevel = 3;
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    game.StepSeconds(1.0f);
    Manager* board = GameLayer::pInstance->mManager;
    TargetManager* targets = board->mTargetManager;
    auto cellsOf = [&](size_t pIndex) { return boardprobe::FindPlacements(*board, targets->mTargetWordList[pIndex]).front().mCells; };
    auto centre = [](const Block* b) { return b->GetObject()->GetLocalPosition(); };
    for (size_t k = 0; k < 3; ++k) {
      auto cells = cellsOf(k);
      game.Drag(centre(cells.front()), centre(cells.back()), 8);
      game.StepSeconds(0.3f);
    }
    game.StepSeconds(1.0f);
    ASSERT_EQ(targets->mFoundWordList.size(), 3u);
    auto next = cellsOf(3);
    game.Touch(platform::TouchPhase::kBegan, centre(next[0]));
    game.Touch(platform::TouchPhase::kMoved, Vector3::Lerp(centre(next[0]), centre(next[2]), 0.5f));
    game.Touch(platform::TouchPhase::kMoved, Vector3::Lerp(centre(next[1]), centre(next[2]), 0.7f));

    const std::filesystem::path file = ShotFile(shape);
    ASSERT_TRUE(game.Screenshot(file.string()));
    platform::PixelImage shot;
    ASSERT_TRUE(platform::PixelImage::Load(file.string(), shot));
    auto pixel = [&](const Vector3& pCanvas) {
      Vector3 p = TestGame::CanvasToScreen(pCanvas);
      return shot.At(static_cast<int>(p.x), shape.mHeight - 1 - static_cast<int>(p.y));
    };
    // Between two characters of each found idiom its capsule's colour shows.
    for (size_t k = 0; k < 3; ++k) {
      auto cells = cellsOf(k);
      Color seen = pixel(Vector3::Lerp(centre(cells[1]), centre(cells[2]), 0.5f));
      EXPECT_LT(Distance(seen, board->mSelectedArea->mColor[k]), 0.1f) << "idiom " << k;
    }
    // So does the capsule of the drag in progress, in the fourth colour.
    EXPECT_LT(Distance(pixel(Vector3::Lerp(centre(next[0]), centre(next[1]), 0.5f)), board->mSelectedArea->mColor[3]), 0.1f);
    // The bubble's pale body shows beside its characters.
    UserSelectWord* bubble = targets->mUserSelectWord;
    ASSERT_TRUE(bubble->mIsShow);
    Color body = pixel(bubble->mBk->GetLocalPosition() + Vector3{0, bubble->mOneWordSize * 0.4f, 0});
    EXPECT_GT(body.r + body.g + body.b, 2.7f);
  }
}

}  // namespace
