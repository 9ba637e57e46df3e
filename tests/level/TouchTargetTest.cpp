// Every button a player can press is a target of at least 44 CSS pixels a side on the smallest
// phone we lay out for, 360 x 640 CSS pixels (1080 x 1920 at pixel ratio 3), whatever its art.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/Screen.h"
#include "support/ScreenStates.h"

using platform::Object;
using platform::PointerEvents;
using platform::Vector3;

namespace {
constexpr float kCssPixelsPerUnit = 640.0f / 600.0f;  // the canvas is 600 units high
constexpr float kStep = 0.25f;

struct Target {
  std::string mName;
  float mWidth = 0, mHeight = 0;  // CSS pixels
};

bool IsPressable(const Object& pObject) {
  auto* button = pObject.GetComponent<platform::Button>();
  auto* field = pObject.GetComponent<platform::InputField>();
  return (button && button->IsEnabled()) || (field && field->IsEnabled());
}

void CollectPressables(Object* pObject, std::vector<Object*>& pOut) {
  if (!pObject->IsActiveSelf()) return;
  if (IsPressable(*pObject)) pOut.push_back(pObject);
  for (int i = 0; i < pObject->GetChildCount(); ++i) CollectPressables(pObject->GetChild(i), pOut);
}

// How far from pFrom along pDirection presses still reach pObject, up to the screen's edge.
float Reach(platform::Engine& pEngine, Object* pObject, Vector3 pFrom, Vector3 pDirection) {
  const float halfWidth = platform::Screen::CanvasWidth() * 0.5f, halfHeight = 300.0f;
  float reach = 0;
  for (;;) {
    Vector3 at = pFrom + pDirection * (reach + kStep);
    if (std::abs(at.x) > halfWidth || std::abs(at.y) > halfHeight) break;
    if (PointerEvents::TargetAt(pEngine, at) != pObject) break;
    reach += kStep;
  }
  return reach;
}

// The press area of every button or field on screen that a press at its middle reaches (those
// under a panel or a dialog are not pressable now).
std::vector<Target> MeasureTargets(TestGame& pGame) {
  platform::Engine& engine = pGame.GetEngine();
  std::vector<Object*> pressables;
  CollectPressables(engine.GetSceneRoot(), pressables);
  CollectPressables(engine.GetPersistentRoot(), pressables);
  std::vector<Target> targets;
  for (Object* o : pressables) {
    const platform::Vector2& size = o->GetSize();
    const platform::Vector2& pivot = o->GetPivot();
    Vector3 middle = o->TransformPoint({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0});
    if (PointerEvents::TargetAt(engine, middle) != o) continue;
    float width = Reach(engine, o, middle, {-1, 0, 0}) + Reach(engine, o, middle, {1, 0, 0});
    float height = Reach(engine, o, middle, {0, -1, 0}) + Reach(engine, o, middle, {0, 1, 0});
    targets.push_back({o->GetName(), width * kCssPixelsPerUnit, height * kCssPixelsPerUnit});
  }
  return targets;
}

void OpenBook(TestGame& pGame) {
  pGame.StepSeconds(0.6f);
  pGame.TapObject(pGame.Find("Canvas/Group/BookButton"));
  pGame.StepSeconds(0.8f);
}
}  // namespace

TEST(TouchTargetTest, EveryButtonIsAtLeast44CssPixelsOnA360By640Phone) {
  struct Case {
    const char* mState;
    std::vector<std::string> mMustHave;  // the buttons the screen must offer
    std::function<void(TestGame&)> mThen;
  };
  const Case cases[] = {
      {"menu", {"1", "2", "3", "SoundButton", "BookButton"}, nullptr},
      {"menu", {"CloseButton", "Order", "Search"}, OpenBook},
      {"rating_dialog", {"YesButton", "NoButton"}, nullptr},
      {"start_easy", {"PauseButton", "Hint"}, nullptr},
      {"pause", {"1", "2", "3"}, nullptr},
      {"won", {"InfoButton", "IdiomsButton", "1", "3"}, nullptr},
      {"lost", {"InfoButton", "IdiomsButton", "1", "2"}, nullptr},
      {"player_info", {"CloseButton"}, nullptr},
  };
  for (const Case& c : cases) {
    const ScreenState* state = FindScreenState(c.mState);
    ASSERT_NE(state, nullptr) << c.mState;
    StateGame reached(*state, "ChineseSimplified", 1080, 1920);
    ASSERT_TRUE(reached.mReached) << c.mState;
    if (c.mThen) c.mThen(reached.mGame);
    std::vector<Target> targets = MeasureTargets(reached.mGame);
    for (const std::string& name : c.mMustHave) {
      EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const Target& t) { return t.mName == name; }))
          << c.mState << ": no pressable " << name;
    }
    for (const Target& t : targets) {
      EXPECT_GE(t.mWidth, 44.0f) << c.mState << " " << t.mName << " is " << t.mWidth << " CSS px wide";
      EXPECT_GE(t.mHeight, 44.0f) << c.mState << " " << t.mName << " is " << t.mHeight << " CSS px high";
    }
  }
}

// A widened area never takes a press that lands on a dialog drawn over the small button, nor
// one on another button.
TEST(TouchTargetTest, AWidenedAreaYieldsToWhatIsUnderTheFinger) {
  struct Case {
    const char* mState;
    bool mTakesBeside;  // whether a press just beside the pause button's art reaches it
  };
  for (const Case& c : {Case{"start_easy", true}, Case{"no_network", false}}) {
    const ScreenState* state = FindScreenState(c.mState);
    ASSERT_NE(state, nullptr);
    StateGame reached(*state, "ChineseSimplified", 1080, 1920);
    ASSERT_TRUE(reached.mReached) << c.mState;
    platform::Engine& engine = reached.mGame.GetEngine();
    Object* pause = reached.mGame.Find("PauseButton");
    ASSERT_NE(pause, nullptr) << c.mState;
    ASSERT_TRUE(pause->IsActiveInHierarchy()) << c.mState;
    Vector3 beside = pause->GetWorldPosition() + Vector3{-19, 0, 0};
    EXPECT_EQ(PointerEvents::TargetAt(engine, beside) == pause, c.mTakesBeside) << c.mState;
  }
  // The dialog's two buttons sit side by side: each keeps presses on its own art.
  StateGame dialog(*FindScreenState("rating_dialog"), "ChineseSimplified", 1080, 1920);
  ASSERT_TRUE(dialog.mReached);
  for (const char* name : {"YesButton", "NoButton"}) {
    Object* button = dialog.mGame.Find(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(PointerEvents::TargetAt(dialog.mGame.GetEngine(), button->GetWorldPosition()), button) << name;
  }
}
