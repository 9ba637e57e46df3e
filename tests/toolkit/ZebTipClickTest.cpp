#include "toolkit/ZebTipClick.h"

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/Object.h"
#include "support/TestGame.h"

using platform::Object;

namespace {
struct TipParts {
  Object* mRoot;
  Object* mCircle;
  Object* mArrow;
  platform::Image* mCircleImage;
};

TipParts Parts(ZebTipClick* pTip) {
  Object* root = pTip->GetObject();
  Object* circle = root->Find("Circle");
  return {root, circle, root->Find("ArrowRotate/ArrowMove"), circle->GetComponent<platform::Image>()};
}
}  // namespace

TEST(ZebTipClickTest, IsMadeOnceUnderTheCanvasAndScaledByScreenClass) {
  struct Case {
    int mWidth, mHeight;
    float mScale;
  };
  for (const Case& c : {Case{1080, 1920, 0.7f}, Case{1080, 2160, 0.6f}}) {
    TestGame game({.mScene = "GameLayer", .mWidth = c.mWidth, .mHeight = c.mHeight});
    game.Step();
    ZebTipClick* tip = ZebTipClick::GetInstance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ZebTipClick::GetInstance(), tip);
    Object* root = tip->GetObject();
    EXPECT_EQ(root->GetName(), "ZebTipClick");
    EXPECT_EQ(root->GetParent(), game.Find("Canvas"));
    EXPECT_FLOAT_EQ(root->GetLocalScale().x, c.mScale) << c.mWidth << "x" << c.mHeight;
    // Nothing shows until the hint is pointed somewhere.
    TipParts parts = Parts(tip);
    EXPECT_FALSE(parts.mCircle->IsActiveSelf());
    EXPECT_FALSE(parts.mArrow->IsActiveSelf());
  }
}

TEST(ZebTipClickTest, OneCyclePressesTheArrowThenSpreadsAndFadesTheRingThenRepeats) {
  TestGame game({.mScene = "GameLayer"});
  game.Step();
  ZebTipClick* tip = ZebTipClick::GetInstance();
  TipParts parts = Parts(tip);
  const platform::Vector3 rest = parts.mArrow->GetLocalPosition();
  ASSERT_GT(rest.Magnitude(), 10.0f);

  tip->ShowTipClick({40, -70, 0});
  EXPECT_FLOAT_EQ(parts.mRoot->GetLocalPosition().x, 40.0f);
  EXPECT_FLOAT_EQ(parts.mRoot->GetLocalPosition().y, -70.0f);
  game.StepSeconds(0.3f);  // pressing: arrow on its way, ring hidden
  EXPECT_TRUE(parts.mArrow->IsActiveSelf());
  EXPECT_FALSE(parts.mCircle->IsActiveSelf());
  float distance = parts.mArrow->GetLocalPosition().Magnitude();
  EXPECT_GT(distance, 0.5f);
  EXPECT_LT(distance, rest.Magnitude() - 0.5f);

  game.StepSeconds(0.2f);  // 0.5 s: the arrow has landed, the ring has just begun
  EXPECT_TRUE(parts.mCircle->IsActiveSelf());
  EXPECT_LT(parts.mCircle->GetLocalScale().x, 2.0f);
  EXPECT_GT(parts.mCircleImage->GetAlpha(), 0.6f);

  game.StepSeconds(0.6f);  // 1.1 s: ring grown and gone, arrow back, waiting
  EXPECT_NEAR(parts.mCircle->GetLocalScale().x, 5.0f, 1e-4f);
  EXPECT_NEAR(parts.mCircleImage->GetAlpha(), 0.0f, 1e-4f);
  EXPECT_NEAR((parts.mArrow->GetLocalPosition() - rest).Magnitude(), 0.0f, 1e-3f);
  EXPECT_TRUE(parts.mCircle->IsActiveSelf());

  game.StepSeconds(0.65f);  // 1.75 s: the next cycle has hidden the ring and is pressing again
  EXPECT_FALSE(parts.mCircle->IsActiveSelf());
  EXPECT_LT(parts.mArrow->GetLocalPosition().Magnitude(), rest.Magnitude() - 0.5f);
}

TEST(ZebTipClickTest, ShowingAgainRestartsCleanlyAndRemoveKeepsTheObject) {
  TestGame game({.mScene = "GameLayer"});
  game.Step();
  ZebTipClick* tip = ZebTipClick::GetInstance();
  TipParts parts = Parts(tip);
  const platform::Vector3 rest = parts.mArrow->GetLocalPosition();

  tip->ShowTipClick({0, 0, 0});
  game.StepSeconds(0.7f);  // mid-ring, arrow on its way back
  tip->ShowTipClick({10, 20, 0});
  EXPECT_FALSE(parts.mCircle->IsActiveSelf());
  EXPECT_NEAR((parts.mArrow->GetLocalPosition() - rest).Magnitude(), 0.0f, 1e-4f);
  game.StepSeconds(0.3f);  // a leftover ring or arrow tween would still be pulling here
  EXPECT_FALSE(parts.mCircle->IsActiveSelf());
  EXPECT_GT(parts.mArrow->GetLocalPosition().Magnitude(), 0.5f);
  game.StepSeconds(0.2f);
  EXPECT_TRUE(parts.mCircle->IsActiveSelf());
  EXPECT_LT(parts.mCircle->GetLocalScale().x, 2.0f);

  tip->Remove();
  EXPECT_FALSE(parts.mCircle->IsActiveSelf());
  EXPECT_FALSE(parts.mArrow->IsActiveSelf());
  game.StepSeconds(2.0f);
  EXPECT_FALSE(parts.mCircle->IsActiveSelf());
  EXPECT_FALSE(parts.mArrow->IsActiveSelf());

  tip->ShowTipClick({5, 5, 0});
  EXPECT_EQ(ZebTipClick::GetInstance(), tip);
  EXPECT_TRUE(parts.mArrow->IsActiveSelf());
}

TEST(ZebTipClickTest, DiesWithItsParentAndTheNextRequestMakesAFreshOne) {
  TestGame game({.mScene = "GameLayer"});
  game.Step();
  Object* canvas = game.Find("Canvas");
  Object* holder = canvas->CreateChild("Holder");
  holder->SetLocalPosition({30, 40, 0});
  ZebTipClick* tip = ZebTipClick::GetInstance();
  tip->SetNewParent(holder, {5, 6, 0});
  EXPECT_EQ(tip->GetObject()->GetParent(), holder);
  EXPECT_FLOAT_EQ(tip->GetObject()->GetLocalPosition().x, 5.0f);
  EXPECT_FLOAT_EQ(tip->GetObject()->GetLocalScale().x, 0.7f);

  holder->Destroy();
  game.Step();
  EXPECT_EQ(ZebTipClick::pInstance, nullptr);
  ZebTipClick* fresh = ZebTipClick::GetInstance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetObject()->GetParent(), canvas);
  EXPECT_EQ(canvas->Find("ZebTipClick"), fresh->GetObject());
}

// The hint button sits at the board's right edge and the arrow points at it from the upper
// right. On phone and tablet shapes the whole arrow stays on screen; on tall phones, whose board
// reaches almost to the edge, at least its head does.
TEST(ZebTipClickTest, TheArrowAtTheHintButtonStaysOnScreen) {
  struct Case {
    int mWidth, mHeight, mDifficulty;
    bool mWhole;
  };
  for (const Case& c : {Case{1080, 1920, 1, true}, Case{1080, 1920, 3, true}, Case{1536, 2048, 3, true},
                        Case{1080, 1512, 3, true}, Case{1080, 2340, 1, false}, Case{1080, 2400, 3, false},
                        Case{720, 1600, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.mWidth) + "x" + std::to_string(c.mHeight) + " difficulty " +
                 std::to_string(c.mDifficulty));
    TestGame game({.mWidth = c.mWidth, .mHeight = c.mHeight, .mPlayDifficulty = c.mDifficulty, .mPlayLevel = 2});
    ASSERT_TRUE(game.Started());
    Object* arrow = nullptr;
    for (int frame = 0; frame < 120 && !arrow; ++frame) {
      game.Step();
      ZebTipClick* tip = ZebTipClick::pInstance;
      if (tip && Parts(tip).mArrow->IsActiveSelf()) arrow = Parts(tip).mArrow;
    }
    ASSERT_NE(arrow, nullptr);
    // At rest, as far out as the arrow goes: its corners, or its head (the lower half).
    const platform::Vector2 size = arrow->GetSize(), pivot = arrow->GetPivot();
    const float top = c.mWhole ? 1.0f : 0.5f;
    const float halfWidth = 300.0f * c.mWidth / c.mHeight;
    for (float fx : {0.0f, 1.0f}) {
      for (float fy : {0.0f, top}) {
        platform::Vector3 corner = arrow->TransformPoint({(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0});
        EXPECT_GE(corner.x, -halfWidth);
        EXPECT_LE(corner.x, halfWidth);
        EXPECT_LE(corner.y, 300.0f);
      }
    }
  }
}
