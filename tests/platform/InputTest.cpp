/*
 * Checks how queued input turns into per-frame state, and how buttons act on it. Events go in
 * through the Input::Queue calls, Engine::Step hands them out over one or more frames, and a
 * TouchReader or a button listener shows what the game saw of them. Input is static state shared
 * by the tests, so the fixture resets it afterwards and the wheel test, which drives
 * Input::BeginFrame without an engine, resets it at its start. Pointer events are given in screen
 * pixels while buttons are laid out in canvas units, so the button tests convert their points
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the game sees of the touches, frame by frame, as "finger:phase@x,y".
class TouchReader : public Component {
 public:
  // One entry per OnUpdate, an empty one when nothing was seen, so an index here is the number of
  // the step since the last clear.
  std::vector<std::vector<std::string>> mFrames;
  void OnUpdate() override {
    // Indexed by the numeric value of TouchPhase, so the order must follow the order of its
    // enumerators.
    static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::vector<std::string> seen;
    for (int i = 0; i < Input::GetTouchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      // Positions are cut to whole pixels; the tests that use the reader queue integers, which
      // keeps the expected strings exact.
      seen.push_back(std::to_string(t.mFingerId) + ":" + kPhases[static_cast<int>(t.mPhase)] + "@" +
                     std::to_string(static_cast<int>(t.mPosition.x)) + "," +
                     std::to_string(static_cast<int>(t.mPosition.y)));
    }
    const Vector3 mouse = Input::GetMousePosition();
    const std::string at = "@" + std::to_string(static_cast<int>(mouse.x)) + "," + std::to_string(static_cast<int>(mouse.y));
    // Down, up and held are asked separately: a press frame gives both "mouse down" and "mouse
    // held", a release frame gives "mouse up" alone.
    if (Input::GetMouseButtonDown(0)) seen.push_back("mouse down" + at);
    if (Input::GetMouseButtonUp(0)) seen.push_back("mouse up" + at);
    if (Input::GetMouseButton(0)) seen.push_back("mouse held" + at);
    if (Input::GetKeyDown(KeyCode::kEscape)) seen.push_back("escape down");
    if (Input::GetKey(KeyCode::kEscape)) seen.push_back("escape held");
    mFrames.push_back(seen);
  }
};

using Frames = std::vector<std::vector<std::string>>;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The canvas below has the shape of this screen: 1080 / 337.5 and 1920 / 600 are both 3.2.
    Screen::SetSize(1080, 1920);
    mEngine = std::make_unique<Engine>(EngineConfig{});
    mCanvas = mEngine->CreateObject("Canvas");
    mCanvas->SetSize({337.5f, 600});
  }
  void TearDown() override {
    // Input outlives the engine, so events still queued or a finger still down would otherwise
    // show up in the next test.
    Input::Reset();
    mEngine.reset();
  }
  void Step(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) mEngine->Step(kFrame);
  }
  // Screen pixels of a canvas point.
  static Vector2 Pixels(float pX, float pY) {
    Vector3 s = Camera::WorldToScreenPoint({pX, pY, 0});
    return {s.x, s.y};
  }
  // The listener keeps a reference to pPresses, so the counter has to outlive the button. The
  // callers destroy the button and take a step before their counter goes out of scope.
  Object* MakeButton(const std::string& pName, Vector3 pAt, Vector2 pSize, int& pPresses) {
    Object* object = mEngine->CreateObject(pName, mCanvas);
    object->SetLocalPosition(pAt);
    object->SetSize(pSize);
    object->AddComponent<Image>();
    object->AddComponent<Button>()->AddListener([&pPresses] { ++pPresses; });
    return object;
  }

  std::unique_ptr<Engine> mEngine;
  // Comes from mEngine and is not deleted here; it must not be used once TearDown has reset the
  // engine.
  Object* mCanvas = nullptr;
};

TEST_F(InputTest, EachFingerChangesPhaseAtMostOncePerFrame) {
  auto* reader = mEngine->CreateObject("Reader")->AddComponent<TouchReader>();
  Step();  // the reader starts
  // Drops what was recorded while starting, so that entry 0 belongs to the first step after the
  // first queued event.
  reader->mFrames.clear();

  Input::QueueTouch(TouchPhase::kBegan, 10, 20);
  Input::QueueTouch(TouchPhase::kEnded, 10, 20);  // a tap inside one frame
  // Three steps for two events: began, ended, and an empty frame which shows that the finger is
  // gone.
  Step(3);
  Input::QueueTouch(TouchPhase::kBegan, 100, 200);
  Input::QueueTouch(TouchPhase::kMoved, 110, 210);  // moves wait: the press keeps its place
  Input::QueueTouch(TouchPhase::kMoved, 120, 220);
  // The press takes the first frame. Both moves then merge in the second, which shows 120,220, and
  // 110,210 is not seen at all.
  Step(2);
  Input::QueueTouch(TouchPhase::kMoved, 130, 230);
  Input::QueueTouch(TouchPhase::kBegan, 500, 600, 1);  // a second finger
  Step();
  Input::QueueTouch(TouchPhase::kEnded, 140, 240);
  Input::QueueTouch(TouchPhase::kMoved, 150, 250);  // after the release: the next frame's
  Input::QueueTouch(TouchPhase::kCanceled, 500, 600, 1);
  // The release of finger 0 comes out first. In the second frame its late move yields nothing, as
  // the finger is no longer down, and the cancel of finger 1 gets its turn.
  Step(2);
  Input::QueueTouch(TouchPhase::kMoved, 1, 1, 3);  // a finger that never went down
  Input::QueueTouch(TouchPhase::kEnded, 1, 1, 3);
  Step();
  // Nine entries for 3 + 2 + 1 + 2 + 1 steps. The last is empty because events of a finger without
  // a press are dropped.
  EXPECT_EQ(reader->mFrames, (Frames{
                                 {"0:began@10,20"},
                                 {"0:ended@10,20"},
                                 {},
                                 {"0:began@100,200"},
                                 {"0:moved@120,220"},
                                 {"0:moved@130,230", "1:began@500,600"},
                                 // Queued events keep their order: the cancel waits behind the move.
                                 {"0:ended@140,240", "1:stationary@500,600"},
                                 {"1:canceled@500,600"},
                                 {},
                             }));
}

TEST_F(InputTest, MouseButtonAndKeysAreSeenForOneFrameEachWay) {
  auto* reader = mEngine->CreateObject("Reader")->AddComponent<TouchReader>();
  Step();
  reader->mFrames.clear();
  Input::QueueKey(KeyCode::kEscape, true);
  Input::QueueMouseButton(true, 5, 5);
  Input::QueueMouseButton(false, 5, 5);
  // The button goes down and up in the first two frames although both events were queued together.
  // Escape has no release yet, so it stays held through the third.
  Step(3);
  Input::QueueKey(KeyCode::kEscape, false);
  Step();
  // A whole drag gathered by one slow frame: the press and the release each keep their place.
  Input::QueueMouseButton(true, 10, 10);
  Input::QueueMouseMove(40, 40);
  Input::QueueMouseMove(70, 70);
  Input::QueueMouseButton(false, 90, 90);
  // Four events take three frames: the press at 10,10, both moves merged at 70,70, and the release
  // at 90,90, which is not merged with them.
  Step(3);
  EXPECT_EQ(reader->mFrames, (Frames{
                                 {"mouse down@5,5", "mouse held@5,5", "escape down", "escape held"},
                                 {"mouse up@5,5", "escape held"},
                                 {"escape held"},
                                 {},
                                 {"mouse down@10,10", "mouse held@10,10"},
                                 {"mouse held@70,70"},
                                 {"mouse up@90,90"},
                             }));
}

TEST_F(InputTest, AButtonIsPressedOnlyWhenThePointerGoesDownAndUpOnIt) {
  // One pointer event at a canvas point. With mMouse set, mPhase is read only as kBegan for down
  // and anything else for up, so a mouse case cannot express a move. Without mStepAfter the event
  // stays queued and shares the next step with the one after it.
  struct Event {
    bool mMouse;
    TouchPhase mPhase;
    float mX, mY;
    bool mStepAfter;
  };
  struct Case {
    const char* mName;
    std::vector<Event> mEvents;
    int mPresses;
  };
  // The button covers x -50..50, y -25..25 on the canvas.
  const Case cases[] = {
      {"tap on it", {{false, TouchPhase::kBegan, 0, 0, true}, {false, TouchPhase::kEnded, 10, 10, true}}, 1},
      {"down and up in one frame", {{false, TouchPhase::kBegan, 0, 0, false}, {false, TouchPhase::kEnded, 0, 0, true}}, 1},
      {"slide off before release",
       {{false, TouchPhase::kBegan, 0, 0, true}, {false, TouchPhase::kMoved, 0, 100, true},
        {false, TouchPhase::kEnded, 0, 100, true}},
       0},
      {"slide off and back",
       {{false, TouchPhase::kBegan, 0, 0, true}, {false, TouchPhase::kMoved, 0, 100, true},
        {false, TouchPhase::kEnded, 40, -20, true}},
       1},
      {"down beside it, up on it",
       {{false, TouchPhase::kBegan, 60, 0, true}, {false, TouchPhase::kEnded, 0, 0, true}}, 0},
      {"mouse click", {{true, TouchPhase::kBegan, 0, 0, true}, {true, TouchPhase::kEnded, 0, 0, true}}, 1},
      {"mouse released beside it", {{true, TouchPhase::kBegan, 0, 0, true}, {true, TouchPhase::kEnded, 51, 0, true}}, 0},
  };
  for (const Case& c : cases) {
    int presses = 0;
    Object* button = MakeButton("Button", {0, 0, 0}, {100, 50}, presses);
    Step();
    for (const Event& e : c.mEvents) {
      Vector2 at = Pixels(e.mX, e.mY);
      if (e.mMouse) Input::QueueMouseButton(e.mPhase == TouchPhase::kBegan, at.x, at.y);
      else Input::QueueTouch(e.mPhase, at.x, at.y);
      if (e.mStepAfter) Step();
    }
    // A down and an up queued together need two frames, but that case has taken a single step so
    // far; without these steps its press would be missed.
    Step(2);
    EXPECT_EQ(presses, c.mPresses) << c.mName;
    // The old button has to be gone before the next case puts its own at the same place, and
    // before the counter its listener refers to goes out of scope.
    button->Destroy();
    Step();
  }
}

TEST_F(InputTest, WhatIsDrawnAboveTheButtonDecidesWhoTakesThePress) {
  struct Case {
    const char* mName;
    std::function<void(Object* pButton)> mSetUp;
    int mPresses;
  };
  // Builds the set-up function of a case. The 40 by 40 cover at 0,0 spans -20..20 and lies over
  // the tapped point; at x 200 it spans 180..220 and leaves that point free.
  auto blocker = [this](bool pAbove, bool pRaycast, Vector3 pAt) {
    // Copies the arguments, since the returned function runs after blocker has returned and its
    // parameters are gone.
    return [=, this](Object* pButton) {
      Object* cover = mEngine->CreateObject("Cover", mCanvas);
      cover->SetLocalPosition(pAt);
      cover->SetSize({40, 40});
      cover->AddComponent<Image>()->SetRaycastTarget(pRaycast);
      // A later sibling is drawn on top, so the cover starts above the button; making the button
      // the last sibling puts the cover beneath it.
      if (!pAbove) pButton->SetAsLastSibling();
    };
  };
  const Case cases[] = {
      {"nothing above", [](Object*) {}, 1},
      {"an image above it", blocker(true, true, {0, 0, 0}), 0},
      {"an image that lets presses through", blocker(true, false, {0, 0, 0}), 1},
      {"an image beneath it", blocker(false, true, {0, 0, 0}), 1},
      {"an image above another part of it", blocker(true, true, {200, 0, 0}), 1},
      {"a label on it", [](Object* pButton) { pButton->CreateChild("Label")->AddComponent<Text>()->SetText("OK"); }, 1},
      {"an image inside the button",
       [](Object* pButton) { pButton->CreateChild("Icon")->AddComponent<Image>(); }, 1},
      {"the button hidden", [](Object* pButton) { pButton->SetActive(false); }, 0},
      {"the button not interactable",
       [](Object* pButton) { pButton->GetComponent<Button>()->SetInteractable(false); }, 0},
  };
  for (const Case& c : cases) {
    int presses = 0;
    Object* button = MakeButton("Button", {0, 0, 0}, {100, 50}, presses);
    c.mSetUp(button);
    Step();
    Vector2 at = Pixels(0, 0);
    Input::QueueTouch(TouchPhase::kBegan, at.x, at.y);
    Step();
    Input::QueueTouch(TouchPhase::kEnded, at.x, at.y);
    Step();
    EXPECT_EQ(presses, c.mPresses) << c.mName;
    // Clears the covers as well as the button. Counting upwards relies on Destroy leaving the
    // child list unchanged until the step below; a list that shrank at once would make the loop
    // skip children.
    for (int i = 0; i < mCanvas->GetChildCount(); ++i) mCanvas->GetChild(i)->Destroy();
    Step();
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(InputWheelTest, TurnsOfAFrameAddUpAndLastThatFrame) {
  Input::Reset();
  Input::QueueWheel(1);
  Input::QueueWheel(2);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetMouseScrollDelta(), 3);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetMouseScrollDelta(), 0);
  // Reset also drops turns that are still queued, so this -1 does not reach the frame begun after
  // it.
  Input::QueueWheel(-1);
  Input::Reset();
  Input::BeginFrame();
  EXPECT_EQ(Input::GetMouseScrollDelta(), 0);
}

}  // namespace
}  // namespace platform
