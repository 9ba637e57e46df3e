#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Text.h"
#include "support/ScreenStates.h"

using platform::Object;

// The tap hint's arrow points at its target from beside it: through its whole press and
// return it covers neither the target nor any text.
namespace {

// A drawn rectangle as DrawnBounds reads it: left, bottom, right, top.
CanvasBox FromBounds(const float pBounds[4]) { return {pBounds[0], pBounds[1], pBounds[2], pBounds[3]}; }

struct HintCase {
  const char* mState;
  const char* mScreen;  // the object that holds the target
  const char* mTarget;  // what the hint points at, under mScreen
  std::vector<const char*> mTextRoots;  // where the texts near the hint live
};
const HintCase kCases[] = {
    {"won", "Prefab_GameOver(Clone)", "Board/Title", {"Prefab_GameOver(Clone)"}},
    {"tap_hint_level2", "Canvas", "GameUI/Hint", {"Canvas", "WordCanvas"}},
};

}  // namespace

TEST(TapHintPlacementTest, TheArrowCoversNeitherItsTargetNorAnyText) {
  struct Shape {
    int mWidth, mHeight;
  };
  for (const Shape& shape : {Shape{1536, 2048}, Shape{1080, 1920}, Shape{1080, 2400}}) {
    for (const HintCase& c : kCases) {
      SCOPED_TRACE(std::string(c.mState) + " " + std::to_string(shape.mWidth) + "x" + std::to_string(shape.mHeight));
      StateGame state(*FindScreenState(c.mState), "ChineseSimplified", shape.mWidth, shape.mHeight);
      ASSERT_TRUE(state.mReached);
      TestGame& game = state.mGame;
      Object* tip = game.Find("ZebTipClick");
      Object* screen = game.Find(c.mScreen);
      ASSERT_NE(tip, nullptr);
      ASSERT_NE(screen, nullptr);
      Object* arrow = tip->Find("ArrowRotate/ArrowMove");
      Object* target = screen->Find(c.mTarget);
      ASSERT_TRUE(arrow && target);
      std::vector<Object*> texts;
      for (const char* root : c.mTextRoots) {
        ASSERT_NE(game.Find(root), nullptr) << root;
        std::vector<Object*> shown = ShownTexts(game.Find(root));
        texts.insert(texts.end(), shown.begin(), shown.end());
      }
      // A text target is as wide as its letters, a picture as its rectangle.
      CanvasBox aim = CanvasBoxOf(target);
      float drawn[4];
      if (target->GetComponent<platform::Text>()) {
        ASSERT_TRUE(game.DrawnBounds(target, drawn));
        aim = FromBounds(drawn);
      }
      std::vector<std::pair<std::string, CanvasBox>> keepClear{{"the target", aim}};
      for (Object* text : texts) {
        if (text->IsActiveInHierarchy() && game.DrawnBounds(text, drawn)) {
          keepClear.emplace_back(text->GetComponent<platform::Text>()->GetText(), FromBounds(drawn));
        }
      }
      // One whole cycle of the hint, a look every few frames.
      for (int frame = 0; frame < 90; frame += 3) {
        if (arrow->IsActiveInHierarchy()) {
          CanvasBox at = CanvasBoxOf(arrow);
          for (const auto& [name, box] : keepClear) {
            EXPECT_FALSE(at.Overlaps(box)) << "the arrow covers " << name << " at frame " << frame << ": " << at.Describe() << " over " << box.Describe();
          }
        }
        game.Step(3);
      }
    }
  }
}
