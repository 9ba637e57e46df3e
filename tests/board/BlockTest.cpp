/*
 * Runs board cells inside a headless game and checks what they show, how large their text is and
 * how their pop animates. The cells come from the live board in the GameLayer scene, so each test
 * starts a TestGame before it reaches for the manager. Animation moves on only through
 * game.Step(), which is why expectations about scale sit between counted frames.
 */
#include "board/Block.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/Manager.h"
#include "level/GameLayer.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "BoardProbe.h"

using boardprobe::GameScene;
using boardprobe::NewBoard;

TEST(BlockTest, ACellShowsNothingUntilItGetsACharacterAndKeepsItWhenEmptied) {
  TestGame game(GameScene());
  Manager* manager = GameLayer::pInstance->mManager;
  Block* block = Block::Create(2, 3, manager->GetObject(), &manager->mGrid);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->mX, 2);
  EXPECT_EQ(block->mY, 3);
  EXPECT_EQ(block->mWord, Block::kNULLWord);
  EXPECT_FALSE(block->mWordObj->IsActiveSelf());
  EXPECT_FALSE(block->mTestBoxObj->IsActiveSelf());

  block->UpdateWord(u"龍");
  EXPECT_TRUE(block->mWordObj->IsActiveSelf());
  EXPECT_EQ(block->mWordText->GetText(), "龍");
  // Emptying a cell changes mWord alone. The label stays active and keeps its last text, so mWord,
  // not the label, tells whether the cell is empty.
  block->UpdateWord(Block::kNULLWord);
  EXPECT_EQ(block->mWord, u"_");
  EXPECT_EQ(block->mWordText->GetText(), "龍");
  EXPECT_TRUE(block->mWordObj->IsActiveSelf());
  game.Step();
  EXPECT_FALSE(block->mTestBoxObj->IsActiveSelf());
}

TEST(BlockTest, TheTemplateFontScalesWithTheCell) {
  const struct {
    GameDifficulty mDifficulty;
    float mFontSize;  // integer part of side x 15 / 25
  } cases[] = {{GameDifficulty::kSimply, 27}, {GameDifficulty::kMedium, 23}, {GameDifficulty::kHard, 20}};
  // For example, a side of 34.6875 gives 20.8125, cut down to 20.
  TestGame game(GameScene());
  for (const auto& c : cases) {
    // Every pass reloads the scene, so the manager has to be taken anew, and kBlockSize is read
    // only once that board is built.
    Manager* manager = NewBoard(game, c.mDifficulty, 1);
    game.Step();
    for (const auto& column : manager->mBlocks) {
      for (const Block* b : column) {
        EXPECT_EQ(b->mWordText->GetFontSize(), c.mFontSize);
        EXPECT_EQ(b->mWordObj->GetSize(), (platform::Vector2{Manager::kBlockSize, Manager::kBlockSize}));
        EXPECT_EQ(b->mTestBoxObj->GetSize(), (platform::Vector2{Manager::kBlockSize, Manager::kBlockSize}));
      }
    }
  }
}

TEST(BlockTest, ThePopSwellsTheCharacterAndSettlesBackAndRestartsWhenRepeated) {
  TestGame game(GameScene());
  Block* block = GameLayer::pInstance->mManager->mBlocks[1][1];
  game.Step();
  auto scale = [&] { return block->mWordObj->GetLocalScale().x; };

  block->WordScale();
  EXPECT_TRUE(block->mScaleTween.IsActive());
  // The highest scale is sampled once a frame and may miss the exact top of the curve, hence the
  // tolerance around 1.25.
  float peak = 0;
  for (int frame = 0; frame < 12; ++frame) {
    game.Step();
    peak = std::max(peak, scale());
  }
  EXPECT_NEAR(peak, 1.25f, 0.02f);
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_FALSE(block->mScaleTween.IsValid());

  block->VerifyTrueAndFly();
  game.Step(3);
  const float swelling = scale();
  EXPECT_GT(swelling, 1.1f);
  block->WordScale();  // starts again from the unit scale
  EXPECT_EQ(scale(), 1.0f);
  game.Step(2);
  block->KillTween();
  const float stopped = scale();
  // Twenty frames outlast the twelve in which a whole pop ended above, so a tween still running
  // would have moved the scale.
  game.Step(20);
  EXPECT_EQ(scale(), stopped);
}
