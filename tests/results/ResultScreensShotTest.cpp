/*
 * Walks every combination of screen shape and language, building a new game for each so that no
 * layout carries over. The result test also runs through win and loss, and opens the information
 * panel from the winning board. Fit is judged by ExpectOnCanvas from an object's size and a scale,
 * in canvas units rather than pixels. Pictures are an extra: without a target folder the same
 * checks run and nothing is written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Object.h"
#include "play/GameUI.h"
#include "records/GameData.h"
#include "support/TestGame.h"
#include "toolkit/ZebCanvas.h"

using platform::Object;

// Shows the result, info and pause screens on the main screen shapes in the three scripts,
// checks that their boards lie on the canvas at their resting scale, and saves a picture of
// each for review when IDIOM_HUNT_SHOT_DIR names a folder.
namespace {
struct Shape {
  int mWidth, mHeight;
  // Resting scale expected of the result board alone. The information panel's scale is read from
  // the object, and the pause board is measured at 1.
  float mBoardScale;
};
const Shape kShapes[] = {{1080, 1920, 1.1f}, {1536, 2048, 1.15f}, {1080, 2160, 1.0f}};
const char* const kLanguages[] = {"ChineseSimplified", "ChineseTraditional", "English"};

std::filesystem::path ShotDir() {
  const char* dir = std::getenv("IDIOM_HUNT_SHOT_DIR");
  // An unset variable gives an empty path, which the tests take as the sign to skip the pictures.
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

std::string ShotName(const char* pScreen, const Shape& pShape, const std::string& pLanguage) {
  // A winning board on the first shape becomes result_win_1080x1920_English.png, so no two
  // combinations overwrite each other.
  return std::string(pScreen) + "_" + std::to_string(pShape.mWidth) + "x" + std::to_string(pShape.mHeight) + "_" +
         pLanguage + ".png";
}

// Compares half the scaled size with half the canvas, which suits a board centred on it; the
// position is not looked at. The shadow margin is allowed for in the width but not in the height.
void ExpectOnCanvas(Object* pBoard, float pScale) {
  float halfW = pBoard->GetSize().x * pScale * 0.5f;
  float halfH = pBoard->GetSize().y * pScale * 0.5f;
  // The panel's picture has a transparent shadow margin of 10 units on each side.
  EXPECT_LE(halfW - 10.0f * pScale, ZebCanvas::kCanvasSizeX * 0.5f);
  EXPECT_LE(halfH, ZebCanvas::kCanvasSizeY * 0.5f);
}
}  // namespace

TEST(ResultScreensShotTest, ResultBoardAndInfoPanelFitEveryShapeInEveryScript) {
  for (const Shape& shape : kShapes) {
    for (const std::string language : kLanguages) {
      for (bool win : {true, false}) {
        TestGame game({.mScene = "GameLayer", .mLanguage = language, .mWidth = shape.mWidth, .mHeight = shape.mHeight});
        GameData::kCurrentLevel = 12;
        game.Step();
        // The level must exist before its clock can be set, and the clock must be set before the
        // result is shown. A fixed time and level keep the pictures comparable between runs.
        GameLayer::pInstance->mGameTime = 102.0f;
        Object* root = game.ShowResult(win);
        ASSERT_NE(root, nullptr);
        Object* board = root->Find("Board");
        EXPECT_NEAR(board->GetLocalScale().x, shape.mBoardScale, 1e-5f) << shape.mWidth << "x" << shape.mHeight;
        ExpectOnCanvas(board, shape.mBoardScale);
        if (!ShotDir().empty()) {
          EXPECT_TRUE(game.Screenshot((ShotDir() / ShotName(win ? "result_win" : "result_lose", shape, language)).string()));
        }
        // The information panel is visited on the winning pass alone, so its picture is taken once
        // for each shape and language.
        if (!win) continue;
        game.TapObject(board->Find("InfoButton"));
        Object* panel = game.Find("Prefab_PlayerInfo(Clone)");
        ASSERT_TRUE(panel && panel->IsActiveSelf());
        ExpectOnCanvas(panel->Find("Board"), panel->Find("Board")->GetLocalScale().x);
        if (!ShotDir().empty()) {
          EXPECT_TRUE(game.Screenshot((ShotDir() / ShotName("info", shape, language)).string()));
        }
      }
    }
  }
}

TEST(ResultScreensShotTest, PauseScreenFitsEveryShapeInEveryScript) {
  for (const Shape& shape : kShapes) {
    for (const std::string language : kLanguages) {
      TestGame game({.mScene = "GameLayer", .mLanguage = language, .mWidth = shape.mWidth, .mHeight = shape.mHeight});
      game.StepSeconds(1.0f);
      GameLayer::pInstance->mGameUI->PauseGame();
      game.StepSeconds(0.5f);
      Object* screen = game.Find("Prefab_GamePause(Clone)");
      ASSERT_NE(screen, nullptr);
      ExpectOnCanvas(screen->Find("Board"), 1.0f);
      // The caption must be at least 30 units narrower than the button, which leaves 15 on each
      // side when it is centred.
      for (const char* button : {"1", "2", "3"}) {
        // Each caption sits inside its button.
        EXPECT_LE(screen->Find(button)->Find("Image")->GetSize().x, screen->Find(button)->GetSize().x - 30.0f);
      }
      if (!ShotDir().empty()) {
        EXPECT_TRUE(game.Screenshot((ShotDir() / ShotName("pause", shape, language)).string()));
      }
    }
  }
}
