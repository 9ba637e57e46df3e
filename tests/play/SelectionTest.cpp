/*
 * Plays a level through queued touch and mouse reports and checks how a drag becomes a run of
 * cells, a coloured capsule and a word in the bubble. The fixture's touch helpers send one report
 * and step one frame, and the checks then read the state through GameLayer::pInstance, so they see
 * the frame the report arrived in. Expected sizes are canvas units on a 40-unit cell. Each fixture
 * test builds its own game, but GameDefine::kIsPlayOnPhone is shared by the whole process, so a
 * test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/Block.h"
#include "play/BoardRules.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/GameUI.h"
#include "play/SelectColor.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "play/UserSelectWord.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"

using platform::TouchPhase;
using platform::Vector3;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Angles run counterclockwise from the x axis: Polar(25, 60) is about (54.4, 25.4).
Vector3 Polar(float pDegrees, float pLength) {
  const double radians = pDegrees * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(std::cos(radians) * pLength), static_cast<float>(std::sin(radians) * pLength), 0};
}

// A level on a 6 x 6 board with cells 40 canvas units wide: 1080 x 2400 pixels are 270 x 600
// units at exactly 4 pixels a unit, so the touch points below reach the game unrounded.
class SelectionTest : public ::testing::Test {
 protected:
  // The two size checks at the end guard the numbers in the tests: 30 units are three quarters of
  // a cell only while a cell is 40 wide, and some loops count on 6 x 6 cells. A fatal failure here
  // makes GoogleTest skip the test body, so no helper reaches for a level that did not start.
  void SetUp() override {
    TestGame::Config config;
    config.mWidth = 1080;
    config.mHeight = 2400;
    config.mSeed = 11;
    config.mPlayDifficulty = 1;
    config.mPlayLevel = 3;
    mGame = std::make_unique<TestGame>(config);
    ASSERT_TRUE(mGame->Started());
    mGame->Step(2);
    ASSERT_EQ(Board()->mSizeDelta.x, 40.0f);
    ASSERT_EQ(Manager::kMaxX, 6);
  }

  // Looked up afresh on each call, so it needs a level in play; the accessors down to CapsuleEnd
  // all start from it.
  Manager* Board() const { return GameLayer::pInstance->mManager; }
  SelectedArea* Selection() const { return Board()->mSelectedArea; }
  SelectColor* Capsule() const { return Selection()->mSelectColor; }
  UserSelectWord* Bubble() const { return Board()->mTargetManager->mUserSelectWord; }
  // x counts columns and y counts rows upwards. There is no range check, so callers keep both
  // within 0 to 5.
  Block* Cell(int x, int y) const { return Board()->mBlocks[x][y]; }
  // A cell's local position is also a canvas point, the unit Press, Move and Release take, so it
  // can be passed on as it is.
  Vector3 Centre(int x, int y) const { return Cell(x, y)->GetObject()->GetLocalPosition(); }
  // Keeps the order of mSelectedList, so comparing with an expected list checks the direction of
  // the run as well as its cells.
  Cells Selected() const {
    Cells cells;
    for (const Block* b : Selection()->mSelectedList) cells.emplace_back(b->mX, b->mY);
    return cells;
  }
  std::u16string TextOf(const Cells& pCells) const {
    std::u16string text;
    for (auto [x, y] : pCells) text += Cell(x, y)->mWord;
    return text;
  }
  // The body is one image stretched along its own y axis, so its length is the scale times the
  // unstretched size.
  float BodyLength() const { return Capsule()->mArea->GetLocalScale().y * Capsule()->mAreaSize.y; }
  Vector3 CapsuleEnd() const { return Capsule()->mRound02->GetLocalPosition(); }
  void Press(const Vector3& p) { mGame->Touch(TouchPhase::kBegan, p); }
  void Move(const Vector3& p) { mGame->Touch(TouchPhase::kMoved, p); }
  void Release(const Vector3& p) { mGame->Touch(TouchPhase::kEnded, p); }

  // A running total for the game, not the number since the last call.
  int SelectSounds() { return mGame->PlayCount(SoundType::Choose_Sound); }

  std::unique_ptr<TestGame> mGame;
};

// Compares x and y to a thousandth of a unit; a difference in z goes unnoticed.
void ExpectNear(const Vector3& pActual, const Vector3& pExpected, const std::string& pWhat) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-3f) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-3f) << pWhat;
}

// The angle picks the direction and the length picks the number of cells. 20 degrees is nearer to
// 0 than to 45 and gives (2, 1); 25 degrees is past the halfway mark of 22.5 and gives (2, 2). A
// step is 40 units along a row but 40 * sqrt(2), about 56.6, on a diagonal, so a drag of 70 units
// reaches the third cell on a row (70 / 40 = 1.75) and only the second on a diagonal (70 / 56.6 =
// 1.24).
TEST_F(SelectionTest, DragsSnapToEightDirectionsAndCellsJoinThreeQuartersOfTheWay) {
  struct Case {
    const char* mName;
    std::pair<int, int> mFirst;
    Vector3 mPressOffset;  // from the first cell's centre
    Vector3 mDrag;         // where the finger goes next, from the first cell's centre
    Cells mCells;
    float mBodyLength;
    float mBodyDegrees;  // of the body's up axis: the direction, less 90
  };
  const float r2 = std::sqrt(2.0f);
  // The body keeps the finger's full distance, not its projection on the snapped direction: 60
  // units at 20 degrees give 60, not 56.4. It is cut off where the run can go no further, after
  // three steps (3 * 40 = 120) or at the last cell on the board, so a drag outward from (5, 1)
  // gives 0. Under a quarter of a cell it is 0 as well: 9 units give 0, 10 give 10.
  const Case cases[] = {
      {"a press a third of a cell off the centre", {1, 1}, {40.0f / 3, 0}, {40.0f / 3, 0}, {{1, 1}}, 40.0f / 3, -90},
      {"20 degrees above the horizontal", {1, 1}, {}, Polar(20, 60), {{1, 1}, {2, 1}}, 60, -90},
      {"25 degrees above it", {1, 1}, {}, Polar(25, 60), {{1, 1}, {2, 2}}, 60, -45},
      {"20 degrees below it", {1, 1}, {}, Polar(-20, 60), {{1, 1}, {2, 1}}, 60, -90},
      {"steeply up", {1, 1}, {}, Polar(80, 60), {{1, 1}, {1, 2}}, 60, 0},
      {"left", {2, 1}, {}, {-60, 0}, {{2, 1}, {1, 1}}, 60, 90},
      {"9 units: no drag", {1, 1}, {}, {9, 0}, {{1, 1}}, 0, -90},
      {"10 units: a quarter cell", {1, 1}, {}, {10, 0}, {{1, 1}}, 10, -90},
      {"30 units", {1, 1}, {}, {30, 0}, {{1, 1}, {2, 1}}, 30, -90},
      {"69 units", {1, 1}, {}, {69, 0}, {{1, 1}, {2, 1}}, 69, -90},
      {"70 units", {1, 1}, {}, {70, 0}, {{1, 1}, {2, 1}, {3, 1}}, 70, -90},
      {"diagonal, 0.725 of a step", {1, 1}, {}, {29, 29}, {{1, 1}}, 29 * r2, -45},
      {"diagonal, 0.775 of a step", {1, 1}, {}, {31, 31}, {{1, 1}, {2, 2}}, 31 * r2, -45},
      {"diagonal, 70 units long", {1, 1}, {}, {35 * r2, 35 * r2}, {{1, 1}, {2, 2}}, 70, -45},
      {"diagonal, 1.725 steps", {1, 1}, {}, {69, 69}, {{1, 1}, {2, 2}}, 69 * r2, -45},
      {"diagonal, 1.775 steps", {1, 1}, {}, {71, 71}, {{1, 1}, {2, 2}, {3, 3}}, 71 * r2, -45},
      {"far beyond the fourth cell", {1, 1}, {}, {300, 0}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 120, -90},
      {"past the board's edge", {3, 1}, {}, {200, 0}, {{3, 1}, {4, 1}, {5, 1}}, 80, -90},
      {"from the edge outward", {5, 1}, {}, {100, 0}, {{5, 1}}, 0, -90},
      {"down-left off the corner", {1, 1}, {}, {-100, -100}, {{1, 1}, {0, 0}}, 40 * r2, 135},
  };
  // The cases share one game, so each must end its gesture: Release clears the list and the first
  // block before the next Press.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mName);
    const Vector3 first = Centre(c.mFirst.first, c.mFirst.second);
    Press(first + c.mPressOffset);
    Move(first + c.mDrag);
    // The frame that carried the report already shows it.
    EXPECT_EQ(Selected(), c.mCells);
    EXPECT_EQ(Bubble()->mWord, TextOf(c.mCells));
    EXPECT_TRUE(Capsule()->GetObject()->IsActiveSelf());
    // Start and length count from the first cell's centre, not from the pressed point. In the
    // first case the finger stays where it pressed, 13.3 units off the centre, and the body is
    // still 13.3 long.
    ExpectNear(Capsule()->mArea->GetLocalPosition(), first, "body start");
    ExpectNear(Capsule()->mRound01->GetLocalPosition(), first, "first cap");
    EXPECT_NEAR(BodyLength(), c.mBodyLength, 1e-3f);
    EXPECT_NEAR(Capsule()->mArea->GetLocalRotation().ZDegrees(), c.mBodyDegrees, 1e-3f);
    // The free end lies on the snapped direction, the body's length away from the first cell.
    const float up = (c.mBodyDegrees + 90) * 3.14159265f / 180;
    ExpectNear(CapsuleEnd(), first + Vector3{std::cos(up), std::sin(up), 0} * c.mBodyLength, "free end");
    Release(first + c.mDrag);
    EXPECT_TRUE(Selection()->mSelectedList.empty());
    EXPECT_EQ(Selection()->mFirstBlock, nullptr);
  }
}

// The drag's length in cells, rounded up from three quarters; any float the platform hands on,
// however far off the screen, gives a number of cells rather than undefined behaviour.
TEST(SelectionCellCountTest, EveryFloatGivesAWholeNumberOfCells) {
  // 2.5 falls short of the three-quarter mark and drops to 2, while 2.75 lies on it and counts as
  // 3. Values beyond the 32-bit range, infinities included, stop at its nearer end, and NaN gives
  // 0.
  const struct {
    float mLength;
    std::int32_t mCells;
  } cases[] = {{0.0f, 0},
               {2.5f, 2},
               {2.75f, 3},
               {3.0e9f, INT32_MAX},
               {-3.0e9f, INT32_MIN},
               {std::numeric_limits<float>::infinity(), INT32_MAX},
               {-std::numeric_limits<float>::infinity(), INT32_MIN},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {3.4e38f, INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(SelectedArea::GetIntNum(c.mLength), c.mCells) << c.mLength;
}

TEST_F(SelectionTest, TheCapsuleIsAnOpaqueRoundedBarTwoThirdsOfACellWideUnderTheCharacters) {
  SelectColor* capsule = Capsule();
  EXPECT_FALSE(capsule->GetObject()->IsActiveSelf());
  Press(Centre(1, 1));
  Move(Centre(3, 1));
  // 26 units is just under two thirds of a 40-unit cell (26.67). The caps must measure the same as
  // the body, or the bar's outline would show a step where they meet.
  EXPECT_NEAR(capsule->mArea->GetLocalScale().x * capsule->mAreaSize.x, 26.0f, 1e-4f);
  EXPECT_NEAR(capsule->mRound01->GetWorldScale().x * capsule->mRound01->GetSize().x, 26.0f, 1e-4f);
  EXPECT_NEAR(capsule->mRound02->GetWorldScale().y * capsule->mRound02->GetSize().y, 26.0f, 1e-4f);
  // With the pivot in the middle of the bottom edge, stretching moves only the far end, so the
  // body can stay placed on the first cell's centre while the drag grows.
  EXPECT_EQ(capsule->mArea->GetPivot(), (platform::Vector2{0.5f, 0.0f}));
  const platform::Color first{0, 235 / 255.0f, 216 / 255.0f, 1};
  for (const platform::Image* image : capsule->mImage) {
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), first);
  }
  // Drawn before every cell, so the characters lie on top.
  const platform::Object* holder = Selection()->GetObject();
  // Sibling indices order objects under one parent, so the comparison with the cells uses the
  // holder; being its descendant, the capsule is drawn at the holder's place in that order.
  EXPECT_TRUE(holder->IsAncestorOf(capsule->GetObject()));
  for (int x = 0; x < Manager::kMaxX; ++x) {
    for (int y = 0; y < Manager::kMaxY; ++y) {
      EXPECT_LT(holder->GetSiblingIndex(), Cell(x, y)->GetObject()->GetSiblingIndex());
    }
  }
}

TEST_F(SelectionTest, BackingOffDropsTheFarCellsAndTurningReplacesTheArm) {
  // A pop starts a new scale tween, so a changed id marks a cell that popped. The ids are listed
  // column by column, with cell (x, y) at index 6 * x + y.
  auto popIds = [&] {
    std::vector<platform::TweenId> ids;
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 6; ++y) ids.push_back(Cell(x, y)->mScaleTween.GetId());
    }
    return ids;
  };
  // Turns an index back into a cell: 8 gives 8 / 6 = 1 and 8 % 6 = 2, cell (1, 2). The result is
  // in index order, not drag order, so expected lists must be sorted by x, then y.
  auto popped = [&](const std::vector<platform::TweenId>& pBefore) {
    Cells cells;
    std::vector<platform::TweenId> now = popIds();
    for (int i = 0; i < 36; ++i) {
      if (now[i] != pBefore[i]) cells.emplace_back(i / 6, i % 6);
    }
    return cells;
  };
  const Vector3 first = Centre(1, 1);
  auto before = popIds();
  Press(first);
  // 130 / 40 = 3.25, so three cells join the first. The ids were taken before the press, so the
  // first cell's own pop counts here too.
  Move(first + Vector3{130, 0});
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  EXPECT_EQ(popped(before), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

  // The ids are taken again before each move; otherwise the pops of earlier moves would be counted
  // once more.
  before = popIds();
  Move(first + Vector3{45, 0});
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {2, 1}}));
  EXPECT_EQ(Bubble()->mWord, TextOf({{1, 1}, {2, 1}}));
  EXPECT_TRUE(popped(before).empty()) << "cells that leave or stay do not pop";

  before = popIds();
  Move(first + Vector3{130, 0});
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  EXPECT_EQ(popped(before), (Cells{{3, 1}, {4, 1}}));

  before = popIds();
  // The same length straight up. The first cell belongs to both arms, so it stays selected and
  // does not pop again.
  Move(first + Vector3{0, 130});
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
  EXPECT_EQ(popped(before), (Cells{{1, 2}, {1, 3}, {1, 4}}));
  EXPECT_EQ(Bubble()->mWord, TextOf({{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
  EXPECT_NEAR(Capsule()->mArea->GetLocalRotation().ZDegrees(), 0.0f, 1e-4f);
}

TEST_F(SelectionTest, AFastDragSoundsOncePerEightyFiveMilliseconds) {
  const Vector3 first = Centre(1, 1);
  // The press already selects a cell and makes the one sound; the two moves follow one and two
  // frames later, at 60 frames a second.
  Press(first);
  Move(first + Vector3{40, 0});
  Move(first + Vector3{80, 0});
  EXPECT_EQ(Selected().size(), 3u);
  EXPECT_EQ(SelectSounds(), 1) << "three cells within 0.033 s";

  // Returning to the first cell drops the others, so the next move has a cell to add and would
  // sound if enough time had passed.
  Move(first);
  mGame->Step();
  Move(first + Vector3{40, 0});  // 5 frames (0.083 s) after the sound: still silent
  EXPECT_EQ(Selected().size(), 2u);
  EXPECT_EQ(SelectSounds(), 1);
  // The silent cell one frame earlier did not restart the wait: time runs from the last sound
  // played, and 0.1 s is past 0.085 s.
  Move(first + Vector3{80, 0});  // 6 frames (0.1 s) after it
  EXPECT_EQ(SelectSounds(), 2);
}

TEST_F(SelectionTest, AFingerThatSlidesOntoTheBoardStartsAtTheFirstCellItEnters) {
  // A cell reaches 20 units from its centre, so 35 units to the left is off the board, while the
  // 15 used for the move below is inside the cell.
  const Vector3 left = Centre(0, 2) + Vector3{-35, 0};  // in the margin beside the board
  Press(left);
  EXPECT_EQ(Selection()->mFirstBlock, nullptr);
  EXPECT_FALSE(Capsule()->GetObject()->IsActiveSelf());
  Move(Centre(0, 2) + Vector3{-15, 0});
  EXPECT_EQ(Selected(), (Cells{{0, 2}}));
  ExpectNear(Capsule()->mArea->GetLocalPosition(), Centre(0, 2), "the capsule starts at the cell's centre");
  Move(Centre(2, 2));
  EXPECT_EQ(Selected(), (Cells{{0, 2}, {1, 2}, {2, 2}}));
  Release(Centre(2, 2));

  // A release without a selection changes nothing.
  const int lives = GameLayer::pInstance->mGameUI->mLifeNum;
  Press(left);
  Release(left);
  EXPECT_EQ(GameLayer::pInstance->mGameUI->mLifeNum, lives);
  EXPECT_TRUE(Selection()->mSelectedList.empty());
}

TEST_F(SelectionTest, AReleaseDuringAPauseEndsTheGestureUnjudged) {
  GameUI* hud = GameLayer::pInstance->mGameUI;
  // A shake would start a new tween and change this id, so comparing it later shows whether one
  // happened.
  const int shakes = Bubble()->mWordTween.GetId();
  Press(Centre(1, 1));
  Move(Centre(2, 1));
  GameLayer::pInstance->SetGameIsPause(true);
  Move(Centre(4, 1));  // ignored while paused
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {2, 1}}));
  // Moves are dropped during a pause, but the release has to get through, or the old first block
  // would still be set at the next press.
  Release(Centre(4, 1));
  EXPECT_EQ(Selection()->mFirstBlock, nullptr);
  EXPECT_TRUE(Selection()->mSelectedList.empty());
  EXPECT_FALSE(Capsule()->GetObject()->IsActiveSelf());
  EXPECT_EQ(Bubble()->mWordTween.GetId(), shakes) << "no verdict, so no shake";

  GameLayer::pInstance->SetGameIsPause(false);
  // The first press after the pause starts a gesture of its own: a tap three cells away does
  // not complete a four-cell run from the old first cell.
  Press(Centre(4, 1));
  EXPECT_EQ(Selected(), (Cells{{4, 1}}));
  Release(Centre(4, 1));
  // Neither the interrupted run of two cells nor the tap on one cell costs a life.
  EXPECT_EQ(hud->mLifeNum, 10);
  EXPECT_TRUE(Board()->mTargetManager->mFoundWordList.empty());
}

TEST_F(SelectionTest, TheMouseSelectsLikeAFingerAndTheSettingChoosesBetweenThem) {
  // pDown matters for button events only; with pMoveOnly set it is ignored. Like the touch
  // helpers, this takes a canvas point and steps one frame.
  auto mouse = [&](bool pDown, const Vector3& pCanvas, bool pMoveOnly) {
    Vector3 p = TestGame::CanvasToScreen(pCanvas);
    if (pMoveOnly) platform::Input::QueueMouseMove(p.x, p.y);
    else platform::Input::QueueMouseButton(pDown, p.x, p.y);
    mGame->Step();
  };
  ASSERT_TRUE(GameDefine::kIsPlayOnPhone);
  mouse(true, Centre(1, 1), false);
  mouse(true, Centre(1, 1) + Vector3{0, 75}, true);
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {1, 2}, {1, 3}}));
  mouse(false, Centre(1, 1) + Vector3{0, 75}, false);
  EXPECT_TRUE(Selection()->mSelectedList.empty());
  EXPECT_EQ(Selection()->mFirstBlock, nullptr);

  // Off the phone only the mouse counts.
  GameDefine::kIsPlayOnPhone = false;
  Press(Centre(3, 3));
  Move(Centre(4, 3));
  EXPECT_EQ(Selection()->mFirstBlock, nullptr);
  Release(Centre(4, 3));
  mouse(true, Centre(2, 2), false);
  mouse(true, Centre(3, 3), true);
  EXPECT_EQ(Selected(), (Cells{{2, 2}, {3, 3}}));
  mouse(false, Centre(3, 3), false);
  // Later tests in the same process expect the flag to be true. The checks since it was cleared
  // are all EXPECTs, which do not return, so a failed one still reaches this line.
  GameDefine::kIsPlayOnPhone = true;
}

TEST_F(SelectionTest, TheBubbleFollowsTheSelectionAndHidesFiveSecondsAfterItsLastChange) {
  UserSelectWord* bubble = Bubble();
  EXPECT_FALSE(bubble->mIsShow);
  EXPECT_FALSE(bubble->mBk->IsActiveSelf());
  // On a 40-unit cell, 24 is 0.6 of the cell, and 0.48 * 40 = 19.2 becomes a font size of 19. The
  // 50 units below are 20 from the top row's centre to the grid's edge plus 30 above it.
  EXPECT_FLOAT_EQ(bubble->mOneWordSize, 24.0f);
  EXPECT_EQ(bubble->mWordText->GetFontSize(), 19.0f);  // 0.48 of a cell, whole units
  // Three quarters of a cell above the grid.
  EXPECT_FLOAT_EQ(bubble->mBk->GetLocalPosition().y, Centre(0, 5).y + 50);
  EXPECT_FLOAT_EQ(bubble->mWordTrans->GetLocalPosition().y, Centre(0, 5).y + 50);

  Press(Centre(1, 4));
  Move(Centre(2, 4));
  EXPECT_TRUE(bubble->mIsShow);
  for (const platform::Object* part : {bubble->mBk, bubble->mWordTrans, bubble->mRound01, bubble->mRound02}) {
    EXPECT_TRUE(part->IsActiveSelf()) << part->GetName();
  }
  EXPECT_EQ(bubble->mWordText->GetText(), platform::Utf::ToUtf8(TextOf({{1, 4}, {2, 4}})));
  EXPECT_FLOAT_EQ(bubble->mBk->GetSize().x, 36.0f);  // 0.9 of a cell for two characters
  // The caps sit at the two ends of the body, half of its 36 units to either side.
  EXPECT_FLOAT_EQ(bubble->mRound01->GetLocalPosition().x, -18.0f);
  EXPECT_FLOAT_EQ(bubble->mRound02->GetLocalPosition().x, 18.0f);
  EXPECT_FLOAT_EQ(bubble->mRound02->GetSize().x, 24.0f);
  EXPECT_EQ(bubble->GetLifeBreakPoint(), (Vector3{66, bubble->mBk->GetLocalPosition().y, 0}));

  // The finger holds still: the bubble goes 5 s after the last change all the same.
  mGame->StepSeconds(4.9f);
  // Checking at about 4.9 s and again at 5.1 s brackets the limit, so the outcome does not hang on
  // a single frame.
  EXPECT_TRUE(bubble->mIsShow);
  mGame->StepSeconds(0.2f);
  EXPECT_FALSE(bubble->mIsShow);
  EXPECT_FALSE(bubble->mWordTrans->IsActiveSelf());
  // Hiding the bubble leaves the gesture alone: the run still starts at (1, 4), and the next cell
  // to join brings the bubble back with the whole word.
  Move(Centre(3, 4));
  EXPECT_TRUE(bubble->mIsShow);
  EXPECT_EQ(bubble->mWord, TextOf({{1, 4}, {2, 4}, {3, 4}}));
  Release(Centre(3, 4));
  // After the release the bubble stays up until its own timeout.
  EXPECT_TRUE(bubble->mIsShow);
  mGame->StepSeconds(5.1f);
  EXPECT_FALSE(bubble->mIsShow);
}

}  // namespace

// A drag report shows in the selection and the capsule on the very frame it arrives: each
// report is queued, exactly one frame is stepped, and the state is read before the next.
TEST_F(SelectionTest, EachDragReportShowsInTheFrameItArrives) {
  Vector3 first = Centre(1, 1);
  Press(first);
  EXPECT_EQ(Selected(), (Cells{{1, 1}}));
  // 70 / 40 = 1.75 and, further down, 30 / 40 = 0.75 lie exactly on the mark where a cell joins.
  // The body follows the finger, not the cells: it measures 70 although the third cell's centre is
  // 80 away.
  Move(first + Vector3{70, 0, 0});
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_NEAR(BodyLength(), 70.0f, 1e-3f);
  Move(first + Vector3{30, 0, 0});
  EXPECT_EQ(Selected(), (Cells{{1, 1}, {2, 1}}));
  EXPECT_NEAR(BodyLength(), 30.0f, 1e-3f);
  Release(first + Vector3{30, 0, 0});
}

// A slow frame on a busy phone can gather a whole quick swipe, press to release; the run still
// starts on the pressed cell and the idiom is found.
TEST_F(SelectionTest, AWholeSwipeInOneFrameStillStartsOnThePressedCell) {
  TargetManager* targets = Board()->mTargetManager;
  const std::u16string word = targets->mTargetWordList.front();
  const std::vector<BoardRules::Placement> placements = BoardRules::FindPlacements(*Board(), word);
  ASSERT_FALSE(placements.empty());
  const std::vector<Block*>& cells = placements.front().mCells;
  const Vector3 from = cells.front()->GetObject()->GetLocalPosition();
  const Vector3 to = cells.back()->GetObject()->GetLocalPosition();
  // The reports are queued directly because mGame->Touch would step a frame after each. Seven
  // points from 0 to 6 sixths of the way plus the release make eight reports before the next
  // frame, so the press has to be handled at its own position, not at the finger's last one.
  for (int i = 0; i <= 6; ++i) {
    const Vector3 p = TestGame::CanvasToScreen(Vector3::Lerp(from, to, i / 6.0f));
    platform::Input::QueueTouch(i == 0 ? TouchPhase::kBegan : TouchPhase::kMoved, p.x, p.y);
  }
  const Vector3 end = TestGame::CanvasToScreen(to);
  platform::Input::QueueTouch(TouchPhase::kEnded, end.x, end.y);
  mGame->Step(3);
  EXPECT_TRUE(targets->IsFound(word));
  EXPECT_EQ(GameLayer::pInstance->mGameUI->mLifeNum, 10);
}
