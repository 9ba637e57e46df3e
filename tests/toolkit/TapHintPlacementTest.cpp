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

struct Box {
  float mBounds[4];  // left, bottom, right, top
  bool Overlaps(const Box& o) const {
    return mBounds[0] < o.mBounds[2] && o.mBounds[0] < mBounds[2] && mBounds[1] < o.mBounds[3] && o.mBounds[1] < mBounds[3];
  }
};

// The rectangle of pObject's own picture on the canvas.
Box WorldBox(const Object* pObject) {
  platform::Vector2 size = pObject->GetSize(), pivot = pObject->GetPivot();
  Box box{{1e9f, 1e9f, -1e9f, -1e9f}};
  for (float fx : {0.0f, 1.0f}) {
    for (float fy : {0.0f, 1.0f}) {
      platform::Vector3 p = pObject->TransformPoint({(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0});
      box.mBounds[0] = std::min(box.mBounds[0], p.x), box.mBounds[1] = std::min(box.mBounds[1], p.y);
      box.mBounds[2] = std::max(box.mBounds[2], p.x), box.mBounds[3] = std::max(box.mBounds[3], p.y);
    }
  }
  return box;
}

void CollectTexts(Object* pRoot, std::vector<Object*>& pOut) {
  if (!pRoot->IsActiveSelf()) return;
  if (auto* text = pRoot->GetComponent<platform::Text>(); text && !text->GetText().empty()) pOut.push_back(pRoot);
  for (int i = 0; i < pRoot->GetChildCount(); ++i) CollectTexts(pRoot->GetChild(i), pOut);
}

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
        CollectTexts(game.Find(root), texts);
      }
      // A text target is as wide as its letters, a picture as its rectangle.
      Box aim = WorldBox(target);
      if (target->GetComponent<platform::Text>()) ASSERT_TRUE(game.DrawnBounds(target, aim.mBounds));
      std::vector<std::pair<std::string, Box>> keepClear{{"the target", aim}};
      for (Object* text : texts) {
        Box drawn{};
        if (text->IsActiveInHierarchy() && game.DrawnBounds(text, drawn.mBounds)) {
          keepClear.emplace_back(text->GetComponent<platform::Text>()->GetText(), drawn);
        }
      }
      // One whole cycle of the hint, a look every few frames.
      for (int frame = 0; frame < 90; frame += 3) {
        if (arrow->IsActiveInHierarchy()) {
          Box at = WorldBox(arrow);
          for (const auto& [name, box] : keepClear) {
            EXPECT_FALSE(at.Overlaps(box)) << "the arrow covers " << name << " at frame " << frame << ": " << at.mBounds[0] << "," << at.mBounds[1] << "," << at.mBounds[2] << "," << at.mBounds[3] << " vs " << box.mBounds[0] << "," << box.mBounds[1] << "," << box.mBounds[2] << "," << box.mBounds[3];
          }
        }
        game.Step(3);
      }
    }
  }
}
