/*
 * Plays a level through TestGame and checks what wrong runs cost the player. The fixture starts
 * the level, looks on the board for a run whose text is no dictionary word, and drags across it.
 * The result is then read back from the HUD label and life count, the LifeBreak objects under the
 * board and the sounds played. Sound counts add up until ClearCalls, so tests that need the sounds
 * of one moment clear them just before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/Manager.h"
#include "board/WordData_AllWords.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Text.h"
#include "platform/sdl/PixelImage.h"
#include "play/GameUI.h"
#include "play/LevelRound.h"
#include "play/LifeBreak.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"

using platform::Object;
using platform::Vector3;

namespace {


// A level on a 1080 x 1920 screen with the board ready for play.
class LivesTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so tests may use the level without
  // checking that it started.
  void SetUp() override {
    TestGame::Config config;
    config.mSeed = 5;
    config.mPlayDifficulty = 1;
    config.mPlayLevel = 3;
    mGame = std::make_unique<TestGame>(config);
    ASSERT_TRUE(mGame->Started());
    mGame->StepSeconds(0.5f);
  }

  Manager* Board() const { return GameLayer::pInstance->mManager; }
  GameUI* Hud() const { return GameLayer::pInstance->mGameUI; }
  std::string LivesLabel() const { return Hud()->GetObject()->Find("LifeNum")->GetComponent<platform::Text>()->GetText(); }
  // Blocks are indexed column first. The local position is in the coordinates that Drag takes.
  Vector3 Centre(int x, int y) const { return Board()->mBlocks[x][y]->GetObject()->GetLocalPosition(); }

  // A run of pLength cells along a row whose text is no word of the dictionary.
  std::pair<Vector3, Vector3> WrongRun(int pLength) const {
    for (int y = 0; y < Manager::kMaxY; ++y) {
      // The bound keeps the whole run on the board: in a row of 6 cells a run of 4 could start at
      // columns 0 to 2.
      for (int x = 0; x + pLength <= Manager::kMaxX; ++x) {
        std::u16string text;
        for (int i = 0; i < pLength; ++i) text += Board()->mBlocks[x + i][y]->mWord;
        // The ends are the centres of the first and last cell. For a length of 1 they are the same
        // point, so the drag stays in place.
        if (!WordData_AllWords::IsHave(text)) return {Centre(x, y), Centre(x + pLength - 1, y)};
      }
    }
    // A fatal assertion can't be used in a function that returns a value, so the failure is
    // recorded and the caller goes on with default points.
    ADD_FAILURE() << "no wrong run of " << pLength;
    return {};
  }

  int BrokenHearts() const {
    int count = 0;
    Object* board = Board()->GetObject();
    for (int i = 0; i < board->GetChildCount(); ++i) {
      // Hearts are direct children of the board. One already marked destroyed is not counted, even
      // while it is still listed.
      Object* child = board->GetChild(i);
      if (!child->IsDestroyed() && child->GetComponent<LifeBreak>()) ++count;
    }
    return count;
  }

  std::unique_ptr<TestGame> mGame;
};

}  // namespace

TEST_F(LivesTest, TenWrongFourCellRunsBreakTenHeartsAndLoseTheLevel) {
  EXPECT_EQ(LivesLabel(), "x10");
  // One run serves all ten turns, since a wrong run stays on the board and costs a life again.
  auto [from, to] = WrongRun(4);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
    // Cleared each turn, so the count below must be 1 and not the sum of the turns so far.
    mGame->GetAudio().ClearCalls();
    mGame->Drag(from, to);
    EXPECT_EQ(LivesLabel(), "x" + std::to_string(10 - i));
    EXPECT_EQ(Hud()->mLifeNum, 10 - i);
    EXPECT_EQ(BrokenHearts(), 1);
    mGame->StepSeconds(0.2f);
    EXPECT_EQ(mGame->PlayCount(SoundType::WrongWord01_Sound), 1);
    // With the 0.2 s above this makes 1.5 s, longer than the heart's 1.35 s, so the next turn
    // again starts with no heart.
    mGame->StepSeconds(1.3f);
    EXPECT_EQ(BrokenHearts(), 0);
  }
  // The tenth ended the level as lost; the result follows 1.25 s after the last release.
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
  EXPECT_FALSE(GameLayer::pInstance->mIsWin);
  EXPECT_EQ(mGame->PlayCount(SoundType::GL_Fail_Sound), 1);
}

TEST_F(LivesTest, LivesNeverGoBelowNoneAndTheLevelIsLostOnce) {
  // A wrong run as the selection reports it: the round takes the life, the HUD shows it.
  auto wrongRun = [this] {
    Hud()->mRound.TakeLife();
    Hud()->PlayerSelectWrongWord();
  };
  // Eleven calls follow with no frame between them. Nine leave one life, the tenth starts the end
  // of the level, and the eleventh arrives while that end is still pending.
  for (int i = 0; i < 9; ++i) wrongRun();
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
  wrongRun();
  EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
  wrongRun();
  EXPECT_EQ(Hud()->mLifeNum, 0);
  EXPECT_EQ(LivesLabel(), "x0");
  // Long enough for the delayed result, so a second loss would have had time to play its sound
  // too.
  mGame->StepSeconds(1.5f);
  EXPECT_EQ(mGame->PlayCount(SoundType::GL_Fail_Sound), 1);
}

TEST_F(LivesTest, WrongRunsShorterThanFourCellsCostNothing) {
  for (int length = 1; length <= 3; ++length) {
    SCOPED_TRACE(length);
    auto [from, to] = WrongRun(length);
    mGame->Drag(from, to);
    mGame->Step();
    EXPECT_EQ(LivesLabel(), "x10");
    EXPECT_EQ(BrokenHearts(), 0);
  }
}

// Whole heart at once, the sound at 0.1 s, broken at 0.35 s, fading from 0.85 s, gone at 1.35 s.
TEST_F(LivesTest, TheBrokenHeartCracksWithASoundThenFadesAway) {
  const Vector3 point{40, 80, 0};
  mGame->GetAudio().ClearCalls();
  LifeBreak* heart = LifeBreak::Create(point, Board());
  ASSERT_NE(heart, nullptr);
  Object* effect = heart->GetObject();
  EXPECT_EQ(effect->GetParent(), Board()->GetObject());
  EXPECT_EQ(effect->GetLocalPosition(), point);
  // This first frame is why the clock below starts at 1/60 s and not at 0.
  mGame->Step();
  Object* whole = effect->Find("1");
  Object* broken = effect->Find("2");
  const float side = 0.6f * Board()->mSizeDelta.x;
  EXPECT_FLOAT_EQ(whole->GetSize().x, side);
  EXPECT_FLOAT_EQ(broken->GetSize().y, side);
  auto* brokenImage = broken->GetComponent<platform::Image>();

  struct Moment {
    float mSeconds;
    bool mWhole, mBroken, mSound;
    float mAlphaMin, mAlphaMax;
  };
  // Times count from the heart's creation and keep clear of the changes, so a frame of rounding
  // does not matter: 0.30 and 0.40 lie on either side of 0.35. An even fade from 0.85 to 1.35 s
  // would give an alpha of 0.7 at 1.00 and 0.1 at 1.30, inside the ranges.
  const Moment moments[] = {
      {0.05f, true, false, false, 1, 1},  {0.15f, true, false, true, 1, 1},   {0.30f, true, false, true, 1, 1},
      {0.40f, false, true, true, 1, 1},   {0.80f, false, true, true, 1, 1},   {1.00f, false, true, true, 0.55f, 0.8f},
      {1.30f, false, true, true, 0, 0.15f},
  };
  float now = 1.0f / 60.0f;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.mSeconds);
    // Only the difference is stepped, for example 0.10 s from the moment 0.05 to 0.15.
    mGame->StepSeconds(m.mSeconds - now);
    now = m.mSeconds;
    EXPECT_EQ(whole->IsActiveSelf(), m.mWhole);
    EXPECT_EQ(broken->IsActiveSelf(), m.mBroken);
    EXPECT_EQ(mGame->PlayCount(SoundType::WrongWord01_Sound), m.mSound ? 1 : 0);
    EXPECT_GE(brokenImage->GetAlpha(), m.mAlphaMin);
    EXPECT_LE(brokenImage->GetAlpha(), m.mAlphaMax);
  }
  mGame->StepSeconds(0.1f);
  EXPECT_EQ(BrokenHearts(), 0);
}

// The broken heart beside the bubble of a wrong run, as the player sees it.
TEST_F(LivesTest, ScreenshotShowsTheBrokenHeartBesideTheBubble) {
  auto [from, to] = WrongRun(4);
  mGame->Drag(from, to);
  // Half a second falls between the crack at 0.35 s and the fade at 0.85 s, so the broken heart is
  // fully opaque.
  mGame->StepSeconds(0.5f);
  Object* heart = nullptr;
  for (int i = 0; i < Board()->GetObject()->GetChildCount(); ++i) {
    if (Board()->GetObject()->GetChild(i)->GetComponent<LifeBreak>()) heart = Board()->GetObject()->GetChild(i);
  }
  ASSERT_NE(heart, nullptr);
  std::filesystem::path file = ShotPath("lives_broken_heart_1080x1920.png");
  ASSERT_TRUE(mGame->Screenshot(file.string()));
  platform::PixelImage shot;
  ASSERT_TRUE(platform::PixelImage::Load(file.string(), shot));
  // The heart's red shows across its square (the crack and the corners are not red).
  Vector3 centre = TestGame::CanvasToScreen(heart->GetWorldPosition());
  // Half of the heart's side of 0.6 cells, turned from canvas units into pixels: 1920 / 600 is 3.2
  // pixels a unit, so a cell 40 units wide would give 38.
  const int half = static_cast<int>(0.3f * Board()->mSizeDelta.x * 1920.0f / 600.0f);
  int red = 0, total = 0;
  for (int y = -half; y < half; ++y) {
    for (int x = -half; x < half; ++x) {
      // Screen y grows upwards while image rows count from the top, hence the subtraction from
      // 1920.
      platform::Color c = shot.At(static_cast<int>(centre.x) + x, 1920 - static_cast<int>(centre.y) + y);
      ++total;
      if (c.r > 0.75f && c.g < 0.45f && c.b < 0.45f) ++red;
    }
  }
  EXPECT_GT(red, total / 8) << file;
}
