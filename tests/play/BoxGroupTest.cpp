#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/ParticleEmitter.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/Box.h"
#include "play/BoxGroup.h"
#include "play/BoxSmallGroup.h"
#include "play/TargetManager.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"

using platform::Object;
using platform::Vector3;

namespace {

TestGame::Config Screen(int pWidth, int pHeight) {
  TestGame::Config config;
  config.mWidth = pWidth;
  config.mHeight = pHeight;
  config.mSeed = 3;
  config.mScene = "GameLayer";
  return config;
}

Manager* Board() { return GameLayer::pInstance->mManager; }

// A slot group of its own, with a slot template like the scene's, so the layout can be tried
// for any number of idioms.
BoxGroup* MakeGroup(TestGame& pGame, int pTargetNum) {
  Object* group = pGame.GetEngine().CreateObject("TestBoxGroup");
  Object* slot = group->CreateChild("Box");
  slot->SetActive(false);
  slot->CreateChild("Box")->AddComponent<platform::Image>();
  slot->CreateChild("Word")->AddComponent<platform::Text>()->SetFontSize(19);
  BoxGroup* boxes = group->AddComponent<BoxGroup>();
  boxes->InitTargetNum(pTargetNum, Board());
  pGame.Step();
  return boxes;
}

// The scene's own slot row; made here the way the target bookkeeping makes it when it does
// not exist yet.
BoxGroup* SceneGroup(TestGame& pGame) {
  pGame.Step(2);
  TargetManager* targets = Board()->mTargetManager;
  if (!targets->mBoxGroup) {
    targets->mBoxGroup = targets->GetObject()->Find("BoxGroup")->AddComponent<BoxGroup>();
    targets->mBoxGroup->InitTargetNum(std::min(targets->mTargetWordNum, 9), Board());
    pGame.Step();
  }
  return targets->mBoxGroup;
}

std::vector<float> Pitches(TestGame& pGame, SoundType pType) {
  std::vector<float> pitches;
  for (const platform::AudioCall& call : pGame.PlaysOf(pType)) pitches.push_back(call.mPitch);
  return pitches;
}

int CountSceneObjects(TestGame& pGame, const std::string& pName) {
  Object* root = pGame.GetEngine().GetSceneRoot();
  int count = 0;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    if (root->GetChild(i)->GetName() == pName && !root->GetChild(i)->IsDestroyed()) ++count;
  }
  return count;
}

}  // namespace

// Rows of three idioms, four slots each, half a slot between idioms, the first row highest.
TEST(BoxGroupTest, LaysOutFourSlotsPerIdiomThreeIdiomsToARow) {
  struct Case {
    int mWidth, mHeight, mTargets;
    int mRows;
    float mTopGap, mSide, mRowFactor;
  };
  const Case cases[] = {
      {1080, 1920, 9, 3, 65, 25, 1.2f},  // kIPhone, three full rows
      {1080, 1920, 7, 3, 65, 25, 1.2f},  // the third row holds one idiom
      {1080, 1920, 1, 1, 65, 25, 1.2f},  // four slots at the left
      {1080, 2160, 9, 3, 80, 5, 1.5f},   // kIPhoneX: rows further apart
      {1536, 2048, 5, 2, 70, 50, 1.2f},  // kIPad
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mWidth) + "x" + std::to_string(c.mHeight) + " n=" + std::to_string(c.mTargets));
    TestGame game(Screen(c.mWidth, c.mHeight));
    BoxGroup* boxes = MakeGroup(game, c.mTargets);
    ASSERT_EQ(boxes->mBoxList.size(), static_cast<size_t>(4 * c.mTargets));

    const float w = 600.0f * static_cast<float>(c.mWidth) / static_cast<float>(c.mHeight);
    const float p = (w - 2 * c.mSide) / 13;
    const float top = Board()->GetPoint(0, static_cast<float>(Manager::kMaxY) - 0.5f).y;
    for (size_t i = 0; i < boxes->mBoxList.size(); ++i) {
      const int row = static_cast<int>(i / 12), k = static_cast<int>(i % 12);
      const float x = c.mSide - w / 2 + p / 2 + static_cast<float>(k) * p + static_cast<float>(k / 4) * p / 2;
      const float y = top + c.mTopGap + 2.5f * p * c.mRowFactor - static_cast<float>(row) * p * c.mRowFactor;
      Object* slot = boxes->mBoxList[i]->GetObject();
      EXPECT_NEAR(slot->GetLocalPosition().x, x, 1e-3f) << "slot " << i;
      EXPECT_NEAR(slot->GetLocalPosition().y, y, 1e-3f) << "slot " << i;
      EXPECT_EQ(slot->GetParent(), Board()->GetObject());
      EXPECT_TRUE(slot->IsActiveSelf());
      EXPECT_NEAR(slot->Find("Box")->GetSize().x, 0.92f * p, 1e-3f);
      EXPECT_FALSE(slot->Find("Word")->IsActiveSelf());
    }
    // The last slot of a full row ends exactly at the side margin.
    if (c.mTargets % 3 == 0) {
      EXPECT_NEAR(boxes->mBoxList[11]->GetObject()->GetLocalPosition().x + p / 2, w / 2 - c.mSide, 1e-3f);
    }
    // The template is used up.
    game.Step();
    EXPECT_EQ(game.Find("TestBoxGroup")->Find("Box"), nullptr);
  }
}

TEST(BoxGroupTest, HandsOutSlotsInLayoutOrderUntilNoneIsLeft) {
  TestGame game(Screen(1080, 1920));
  BoxGroup* boxes = MakeGroup(game, 2);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(boxes->GetBox(), boxes->mBoxList[i]);
  EXPECT_EQ(boxes->GetBox(), nullptr);
  EXPECT_EQ(boxes->GetBox(), nullptr);
}

TEST(BoxGroupTest, SlotLabelScalesItsDesignedFontWithTheSlot) {
  TestGame game(Screen(1080, 1920));
  BoxGroup* boxes = MakeGroup(game, 3);
  const float q = 0.92f * (337.5f - 50.0f) / 13.0f;
  auto* label = boxes->mBoxList[0]->GetObject()->Find("Word")->GetComponent<platform::Text>();
  EXPECT_EQ(label->GetFontSize(), std::trunc(q * 19.0f / 25.0f));
}

// Four slots of an idiom pop 0.15 s apart, left to right, each with a higher note and a burst.
TEST(BoxGroupTest, AnIdiomsSlotsPopOneAfterAnotherWithRisingNotes) {
  TestGame game(Screen(1080, 1920));
  BoxGroup* boxes = SceneGroup(game);
  ASSERT_GE(boxes->mBoxList.size(), 4u);
  const std::u16string idiom = u"一马当先";
  BoxSmallGroup* group = BoxSmallGroup::Create();
  std::vector<Box*> slots;
  for (char16_t c : idiom) {
    Box* box = boxes->GetBox();
    box->InitWord(GameDefine::CharToString(c));
    group->Add(box);
    slots.push_back(box);
  }
  game.GetAudio().ClearCalls();
  group->BeginExcute();

  // Frame by frame: when each slot's character appears and at which pitch its note plays.
  std::vector<int> popFrame(4, -1);
  std::vector<float> pitches;
  auto look = [&](int pFrame) {
    for (size_t i = 0; i < 4; ++i) {
      if (popFrame[i] < 0 && slots[i]->mWordObj->IsActiveSelf()) popFrame[i] = pFrame;
    }
    std::vector<float> now = Pitches(game, SoundType::Exp04_Sound);
    pitches.insert(pitches.end(), now.begin(), now.end());
    game.GetAudio().ClearCalls();
  };
  look(0);
  int groupGoneFrame = -1;
  for (int frame = 1; frame <= 50; ++frame) {
    game.Step();
    look(frame);
    if (groupGoneFrame < 0 && CountSceneObjects(game, "BoxSmallGroup") == 0) groupGoneFrame = frame;
  }
  EXPECT_EQ(popFrame[0], 0);
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(popFrame[i] - popFrame[i - 1], 9, 1) << "slot " << i;
  ASSERT_EQ(pitches.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(pitches[i], 1.0f + 0.05f * static_cast<float>(i));
  EXPECT_NEAR(groupGoneFrame, 37, 2);

  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(slots[i]->mWordText->GetText(), platform::Utf::ToUtf8(idiom.substr(i, 1)));
    // Popped slots end black; the label is back to its size.
    EXPECT_EQ(slots[i]->mBoxImage->GetColor().r, 0.0f);
    EXPECT_EQ(slots[i]->mWordObj->GetLocalScale().x, 1.0f);
  }
  EXPECT_FALSE(boxes->mBoxList[4]->mWordObj->IsActiveSelf());
}

TEST(BoxGroupTest, APopTurnsTheSlotGreyThenBlackKeepingItsAlpha) {
  TestGame game(Screen(1080, 1920));
  BoxGroup* boxes = SceneGroup(game);
  Box* box = boxes->GetBox();
  const float alpha = box->mBoxImage->GetColor().a;
  box->InitWord(u"龙");
  box->ShowAndScale(1);
  EXPECT_FLOAT_EQ(box->mBoxImage->GetColor().r, 0.25f);
  EXPECT_FLOAT_EQ(box->mBoxImage->GetColor().a, alpha);
  game.Step(3);
  EXPECT_GT(box->mWordObj->GetLocalScale().x, 1.0f);  // swelling
  game.StepSeconds(0.2f);
  EXPECT_EQ(box->mBoxImage->GetColor().r, 0.0f);
  EXPECT_FLOAT_EQ(box->mBoxImage->GetColor().a, alpha);
  EXPECT_FALSE(box->mScaleTween.IsValid());
}

// Two idioms accepted in quick succession pop their groups at the same time.
TEST(BoxGroupTest, ASecondIdiomsGroupRunsAlongsideTheFirst) {
  TestGame game(Screen(1080, 1920));
  BoxGroup* boxes = SceneGroup(game);
  ASSERT_GE(boxes->mBoxList.size(), 8u);
  BoxSmallGroup* first = BoxSmallGroup::Create();
  for (int i = 0; i < 4; ++i) first->Add(boxes->GetBox());
  first->BeginExcute();
  game.Step(5);
  BoxSmallGroup* second = BoxSmallGroup::Create();
  for (int i = 0; i < 4; ++i) second->Add(boxes->GetBox());
  second->BeginExcute();
  EXPECT_EQ(CountSceneObjects(game, "BoxSmallGroup"), 2);
  game.StepSeconds(0.3f);
  EXPECT_TRUE(boxes->mBoxList[2]->mWordObj->IsActiveSelf());
  EXPECT_TRUE(boxes->mBoxList[5]->mWordObj->IsActiveSelf());
  EXPECT_FALSE(boxes->mBoxList[7]->mWordObj->IsActiveSelf());
  game.StepSeconds(0.6f);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(boxes->mBoxList[static_cast<size_t>(i)]->mWordObj->IsActiveSelf());
  EXPECT_EQ(CountSceneObjects(game, "BoxSmallGroup"), 0);
}

TEST(BoxGroupTest, AnEmptyGroupRemovesItselfAtItsStart) {
  TestGame game(Screen(1080, 1920));
  BoxSmallGroup::Create()->BeginExcute();
  game.Step();
  EXPECT_EQ(CountSceneObjects(game, "BoxSmallGroup"), 0);
}

// The burst alternates from level to level: bubbles in the first level after start-up, hits in
// the next one. Both are real particles at the slot that die away on their own.
TEST(BoxGroupTest, TheBurstAlternatesBetweenLevelsAndFadesAway) {
  TestGame game(Screen(1080, 1920));
  const char* expected[] = {"Particle_BubbleExplosion", "Particle_TargetHitExplosion", "Particle_BubbleExplosion"};
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    if (level > 0) {
      game.GetEngine().LoadScene("GameLayer");
      game.Step();
    }
    ASSERT_EQ(Manager::mWordEffectNum, level + 1);
    Box* box = SceneGroup(game)->GetBox();
    box->ShowAndScale(1);
    Object* burst = game.GetEngine().GetSceneRoot()->Find(expected[level]);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(game.GetEngine().GetSceneRoot()->Find(expected[(level + 1) % 2]), nullptr);
    Vector3 at = box->GetObject()->GetWorldPosition();
    EXPECT_NEAR(burst->GetWorldPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(burst->GetWorldPosition().y, at.y, 1e-3f);
    game.Step();
    EXPECT_GT(burst->GetComponent<platform::ParticleEmitter>()->GetLiveCount(), 5);
    game.StepSeconds(1.0f);
    EXPECT_EQ(game.GetEngine().GetSceneRoot()->Find(expected[level]), nullptr);
  }
}
