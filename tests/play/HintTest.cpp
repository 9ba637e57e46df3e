#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Utf.h"
#include "platform/sdl/PixelImage.h"
#include "play/FingerTip.h"
#include "play/GameUI.h"
#include "play/NewUser.h"
#include "play/TargetManager.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"
#include "toolkit/ZebTipClick.h"

using platform::Object;
using platform::Vector3;

namespace {

// A level of the easy board on a 1080 x 1920 screen, played for half a second.
class HintTest : public ::testing::Test {
 protected:
  void Start(int pLevel, std::uint64_t pSeed = 5) {
    TestGame::Config config;
    config.mSeed = pSeed;
    config.mPlayDifficulty = 1;
    config.mPlayLevel = pLevel;
    mGame.reset();  // one game at a time
    mGame = std::make_unique<TestGame>(config);
    ASSERT_TRUE(mGame->Started());
    mGame->Step();
  }

  Manager* Board() const { return GameLayer::pInstance->mManager; }
  TargetManager* Targets() const { return Board()->mTargetManager; }
  GameUI* Hud() const { return GameLayer::pInstance->mGameUI; }
  Object* HintButton() const { return Hud()->GetObject()->Find("Hint"); }
  Object* Finger() const { return Hud()->GetObject()->Find("FingerTip"); }
  bool FingerShown() const { return Finger()->Find("Child")->IsActiveSelf(); }
  Block* Cell(int x, int y) const { return Board()->mBlocks[x][y]; }
  Vector3 Centre(int x, int y) const { return Cell(x, y)->GetObject()->GetLocalPosition(); }
  Block* CellAt(const Vector3& p) const { return Board()->GetBlockByUIVec(p); }

  // Empties the board into one repeated filler and writes pWord from (x, y) in steps of
  // (dx, dy), so the idiom can be found in exactly one place.
  void LayOut(const std::u16string& pWord, int x, int y, int dx, int dy) {
    for (int i = 0; i < Manager::kMaxX; ++i) {
      for (int j = 0; j < Manager::kMaxY; ++j) Cell(i, j)->UpdateWord(u"口");
    }
    for (size_t i = 0; i < pWord.size(); ++i) {
      Cell(x + dx * static_cast<int>(i), y + dy * static_cast<int>(i))->UpdateWord(pWord.substr(i, 1));
    }
  }

  int Presses() const { return mGame->PlayCount(SoundType::Button01_Sound); }

  std::unique_ptr<TestGame> mGame;
};

void ExpectNear(const Vector3& pActual, const Vector3& pExpected) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-3f);
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-3f);
}

}  // namespace

// The finger glides over the first unfound target, from its first character to its last.
TEST_F(HintTest, TheButtonShowsTheFingerOverTheFirstUnfoundTargetOnce) {
  Start(3);
  mGame->StepSeconds(0.5f);
  const std::u16string word = Targets()->GetNotFoundWord();
  ASSERT_EQ(word.size(), 4u);
  EXPECT_FALSE(FingerShown());

  mGame->TapObject(HintButton());
  EXPECT_FALSE(HintButton()->IsActiveSelf());
  EXPECT_TRUE(FingerShown());
  EXPECT_TRUE(mGame->mLog.Contains("提示: " + platform::Utf::ToUtf8(word)));
  Block* first = CellAt(Finger()->GetLocalPosition());
  ASSERT_NE(first, nullptr);
  mGame->StepSeconds(1.6f);
  Block* last = CellAt(Finger()->GetLocalPosition());
  ASSERT_NE(last, nullptr);
  ExpectNear(Finger()->GetLocalPosition(), last->GetObject()->GetLocalPosition());
  // The straight run from the first cell to the last spells the idiom.
  const int dx = (last->mX - first->mX) / 3, dy = (last->mY - first->mY) / 3;
  std::u16string run;
  for (int i = 0; i < 4; ++i) run += Cell(first->mX + dx * i, first->mY + dy * i)->mWord;
  EXPECT_EQ(run, word);

  // The used-up button is gone for the level: a second press at its place does nothing.
  mGame->GetAudio().ClearCalls();
  mGame->mLog.Clear();
  mGame->Tap(HintButton()->GetWorldPosition().x, HintButton()->GetWorldPosition().y);
  EXPECT_EQ(Presses(), 0);
  EXPECT_FALSE(mGame->mLog.Contains("提示: "));
}

TEST_F(HintTest, AnIdiomLaidRightToLeftIsShownFromItsFirstCharacterOnTheRight) {
  Start(3);
  const std::u16string word = Targets()->GetNotFoundWord();
  LayOut(word, 4, 2, -1, 0);
  Hud()->AutoHint();
  ExpectNear(Finger()->GetLocalPosition(), Centre(4, 2));
  mGame->StepSeconds(0.75f);  // halfway, on a straight line
  ExpectNear(Finger()->GetLocalPosition(), (Centre(4, 2) + Centre(1, 2)) * 0.5f);
  mGame->StepSeconds(0.8f);
  ExpectNear(Finger()->GetLocalPosition(), Centre(1, 2));
}

// Every direction, and the first occurrence in column order from the bottom left when the
// idiom lies twice.
TEST_F(HintTest, TheFingerFollowsTheIdiomInAnyDirection) {
  Start(3);
  const std::u16string word = Targets()->GetNotFoundWord();
  struct Case {
    int x, y, dx, dy;
  };
  const Case cases[] = {{1, 1, 1, 0},  {0, 0, 1, 1},   {5, 1, 0, 1},  {4, 1, -1, 1},
                        {5, 5, -1, 0}, {5, 5, -1, -1}, {2, 5, 0, -1}, {1, 4, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    LayOut(word, c.x, c.y, c.dx, c.dy);
    Hud()->AutoHint();
    ExpectNear(Finger()->GetLocalPosition(), Centre(c.x, c.y));
    mGame->StepSeconds(1.6f);
    ExpectNear(Finger()->GetLocalPosition(), Centre(c.x + 3 * c.dx, c.y + 3 * c.dy));
    FingerTip::GetInstance()->RemoveMoveTip();
  }
  // Twice on the board: the copy in the lower column wins over the one further right.
  LayOut(word, 3, 0, 0, 1);
  for (int i = 0; i < 4; ++i) Cell(1, 5 - i)->UpdateWord(word.substr(static_cast<size_t>(i), 1));
  Hud()->AutoHint();
  ExpectNear(Finger()->GetLocalPosition(), Centre(1, 5));
}

// 1.5 s glide, 0.5 s rest, 1.5 s hidden, then again from the first character.
TEST_F(HintTest, TheFingerCyclesEveryThreeAndAHalfSecondsUntilAnIdiomIsFound) {
  Start(3);
  const std::u16string word = Targets()->GetNotFoundWord();
  LayOut(word, 0, 3, 1, 0);
  Hud()->AutoHint();
  struct Moment {
    float mSeconds;
    bool mShown;
  };
  const Moment moments[] = {{0.1f, true}, {1.9f, true}, {2.1f, false}, {3.4f, false}, {3.6f, true}, {5.4f, true},
                            {5.6f, false}};
  float now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.mSeconds);
    mGame->StepSeconds(m.mSeconds - now);
    now = m.mSeconds;
    EXPECT_EQ(FingerShown(), m.mShown);
    EXPECT_TRUE(FingerTip::GetInstance()->IsInTip());
  }
  mGame->StepSeconds(7.1f - now);  // the third cycle has just begun
  EXPECT_TRUE(FingerShown());
  EXPECT_NEAR(Finger()->GetLocalPosition().x, Centre(0, 3).x, Board()->mSizeDelta.x * 0.2f);

  // A hint already running is not replaced by another.
  mGame->mLog.Clear();
  Hud()->AutoHint();
  EXPECT_TRUE(mGame->mLog.Contains("正在提示..."));

  // Finding the idiom on the board takes the finger away.
  mGame->StepSeconds(0.5f);
  mGame->Drag(Centre(0, 3), Centre(3, 3));
  EXPECT_FALSE(FingerShown());
  EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
  mGame->StepSeconds(4.0f);
  EXPECT_FALSE(FingerShown());
}

TEST_F(HintTest, WithEveryTargetFoundTheHintShowsNothing) {
  Start(3);
  Targets()->mFoundWordList = Targets()->mTargetWordList;
  mGame->TapObject(HintButton());
  EXPECT_FALSE(FingerShown());
  EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
}

TEST_F(HintTest, TheButtonOnlyClicksWhileTheGameIsNotBeingPlayed) {
  Start(3);
  GameLayer::pInstance->SetGameIsPause(true);
  mGame->GetAudio().ClearCalls();
  Hud()->Hint();
  EXPECT_EQ(Presses(), 1);
  EXPECT_TRUE(HintButton()->IsActiveSelf());
  EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
}

// Level 1: the first hint 3 s into play, then every 8 s; a found idiom restarts the wait.
TEST_F(HintTest, TheFirstLevelsTutorialHintsAfterThreeSecondsThenEveryEight) {
  Start(1);
  ASSERT_NE(Hud()->mNewUser, nullptr);
  const std::u16string word = Targets()->GetNotFoundWord();
  LayOut(word, 0, 0, 0, 1);
  mGame->StepSeconds(2.85f);
  EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
  mGame->StepSeconds(0.2f);
  EXPECT_TRUE(FingerShown());
  EXPECT_EQ(CellAt(Finger()->GetLocalPosition()), Cell(0, 0));

  // Eight seconds on, the finger still runs: the tutorial only notes it.
  mGame->mLog.Clear();
  mGame->StepSeconds(8.0f);
  EXPECT_EQ(mGame->mLog.Count("正在提示..."), 1);

  // Pressing the button meanwhile keeps it for later.
  mGame->TapObject(HintButton());
  EXPECT_TRUE(HintButton()->IsActiveSelf());
  EXPECT_EQ(mGame->mLog.Count("正在提示..."), 2);

  // Found: the finger goes, and the next hint waits a full 8 s of play, pauses excluded.
  mGame->Drag(Centre(0, 0), Centre(0, 3));
  ASSERT_FALSE(FingerTip::GetInstance()->IsInTip());
  const std::u16string next = Targets()->GetNotFoundWord();
  ASSERT_NE(next, word);
  for (int i = 0; i < 4; ++i) Cell(2, i)->UpdateWord(next.substr(static_cast<size_t>(i), 1));
  mGame->StepSeconds(4.0f);
  GameLayer::pInstance->SetGameIsPause(true);
  mGame->StepSeconds(10.0f);
  EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
  GameLayer::pInstance->SetGameIsPause(false);
  mGame->StepSeconds(3.6f);
  EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
  mGame->StepSeconds(0.5f);
  EXPECT_TRUE(FingerTip::GetInstance()->IsInTip());
}

TEST_F(HintTest, OnlyTheFirstLevelHasTheTutorial) {
  Start(2);
  EXPECT_EQ(Hud()->mNewUser, nullptr);
  mGame->StepSeconds(12.0f);
  EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
}

// Level 2 points the tap hint at the hint button 0.1 s in; using the button takes it away.
TEST_F(HintTest, TheSecondLevelPointsAtTheHintButton) {
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    Start(level);
    mGame->StepSeconds(0.05f);
    EXPECT_EQ(ZebTipClick::pInstance, nullptr);
    mGame->StepSeconds(0.1f);
    if (level == 3) {
      EXPECT_EQ(ZebTipClick::pInstance, nullptr);
      continue;
    }
    ASSERT_NE(ZebTipClick::pInstance, nullptr);
    Object* tip = ZebTipClick::pInstance->GetObject();
    ExpectNear(tip->GetWorldPosition(), HintButton()->GetWorldPosition());
    EXPECT_TRUE(tip->Find("ArrowRotate/ArrowMove")->IsActiveSelf());
    mGame->StepSeconds(1.0f);  // the scene's curtain has lifted
    mGame->TapObject(HintButton());
    EXPECT_FALSE(tip->Find("ArrowRotate/ArrowMove")->IsActiveSelf());
    EXPECT_FALSE(tip->Find("Circle")->IsActiveSelf());
  }
}

TEST_F(HintTest, TheSecondLevelsPointerNotesAMissingButton) {
  Start(2);
  // Gone before the pointer's wait is over.
  HintButton()->SetActive(false);
  mGame->StepSeconds(0.2f);
  EXPECT_TRUE(mGame->mLog.Contains("没有按钮了..."));
  EXPECT_TRUE(ZebTipClick::pInstance == nullptr ||
              !ZebTipClick::pInstance->GetObject()->Find("ArrowRotate/ArrowMove")->IsActiveSelf());
}

// The finger mid-glide over the board, as the player sees it.
TEST_F(HintTest, ScreenshotShowsTheFingerOverTheBoard) {
  Start(3);
  mGame->StepSeconds(0.5f);
  mGame->TapObject(HintButton());
  mGame->StepSeconds(0.6f);
  std::filesystem::path file = ShotPath("hint_finger_1080x1920.png");
  ASSERT_TRUE(mGame->Screenshot(file.string()));
  platform::PixelImage shot;
  ASSERT_TRUE(platform::PixelImage::Load(file.string(), shot));
  // The hand's white and the cuff's red lie below and right of the fingertip.
  Vector3 tip = TestGame::CanvasToScreen(Finger()->GetWorldPosition());
  int white = 0, red = 0;
  const int reach = static_cast<int>(40 * 1920.0f / 600.0f);
  for (int y = 0; y < reach; ++y) {
    for (int x = 0; x < reach; ++x) {
      platform::Color c = shot.At(static_cast<int>(tip.x) + x, 1920 - static_cast<int>(tip.y) + y);
      if (c.r > 0.93f && c.g > 0.93f && c.b > 0.93f) ++white;
      if (c.r > 0.8f && c.g < 0.45f && c.b < 0.4f) ++red;
    }
  }
  EXPECT_GT(white, reach * reach / 8) << file;
  EXPECT_GT(red, 50) << file;
}
