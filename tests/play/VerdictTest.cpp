/*
 * Plays whole games through simulated touches and checks what releasing a drag over the board
 * leads to: a new idiom, a repeat, a wrong run, a win or a loss. A test first calls Start, which
 * builds a game from a seed; the accessors then reach its parts through GameLayer::pInstance.
 * CellsOf or WrongRun picks the cells, DragAlong swipes over them, and the test compares counters,
 * capsule, slots, bubble and hearts, stepping the game's time wherever an animation has to run on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardProbe.h"
#include "board/Block.h"
#include "board/Manager.h"
#include "board/WordData_AllWords.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Utf.h"
#include "play/Box.h"
#include "play/BoxGroup.h"
#include "play/FingerTip.h"
#include "play/GameUI.h"
#include "play/LifeBreak.h"
#include "play/SelectColor.h"
#include "play/SelectedArea.h"
#include "play/TargetManager.h"
#include "play/UserSelectWord.h"
#include "support/TestGame.h"

using platform::Vector3;

namespace {

class VerdictTest : public ::testing::Test {
 protected:
  // The ASSERT inside returns from this helper, not from the test that called it, so a failed
  // start is recorded while the test body carries on.
  void Start(int pDifficulty, std::uint64_t pSeed, int pLevel = 3) {
    TestGame::Config config;
    config.mSeed = pSeed;
    config.mPlayDifficulty = pDifficulty;
    config.mPlayLevel = pLevel;
    mGame = std::make_unique<TestGame>(config);
    ASSERT_TRUE(mGame->Started());
    mGame->Step(2);
  }

  // Looked up through pInstance at each call, so it follows the current game; a pointer kept
  // across a second Start would belong to the former one.
  Manager* Board() const { return GameLayer::pInstance->mManager; }
  TargetManager* Targets() const { return Board()->mTargetManager; }
  SelectedArea* Selection() const { return Board()->mSelectedArea; }
  GameUI* Hud() const { return GameLayer::pInstance->mGameUI; }
  // The block's local position doubles as the canvas coordinate that Drag, Touch and
  // CanvasToScreen are given.
  Vector3 Centre(const Block* pBlock) const { return pBlock->GetObject()->GetLocalPosition(); }

  // The cells of a hidden idiom, first character first.
  std::vector<Block*> CellsOf(const std::u16string& pWord) const {
    auto placements = boardprobe::FindPlacements(*Board(), pWord);
    EXPECT_FALSE(placements.empty()) << boardprobe::U8(pWord);
    // front() on an empty vector is undefined, so a word with no placement yields an empty list
    // next to the recorded failure.
    return placements.empty() ? std::vector<Block*>{} : placements.front().mCells;
  }
  // Drags from the first cell to pReach steps along the run (3 reaches the fourth cell's
  // centre) and releases there.
  void DragAlong(const std::vector<Block*>& pCells, float pReach = 3.0f) {
    const Vector3 first = Centre(pCells.front());
    // Dividing the run by its gaps gives the step from one cell to the next, in whatever direction
    // the run lies. Four cells have three gaps, so a reach of 2.8 stops 0.2 of a step short of the
    // fourth centre. At least two cells are needed, as a single one would divide by zero.
    const Vector3 step = (Centre(pCells.back()) - first) / static_cast<float>(pCells.size() - 1);
    mGame->Drag(first, first + step * pReach, 6);
  }
  // A row of four cells that spells no idiom, read either way.
  std::vector<Block*> WrongRun() const {
    // Tries columns 0 to 3 of each row, from row 0 up, and returns the first that qualifies. Just
    // the full four-character text is looked up, so the verdict says nothing about a drag over
    // fewer of these cells.
    for (int y = 0; y < Manager::kMaxY; ++y) {
      std::vector<Block*> run;
      std::u16string text;
      for (int x = 0; x < 4; ++x) {
        run.push_back(Board()->mBlocks[x][y]);
        text += run.back()->mWord;
      }
      std::u16string back(text.rbegin(), text.rend());
      if (!WordData_AllWords::IsHave(text) && !WordData_AllWords::IsHave(back)) return run;
    }
    ADD_FAILURE() << "no wrong row";
    return {};
  }
  std::vector<std::string> ShownSlots() const {
    std::vector<std::string> shown;
    // Reads the boxes in list order and skips hidden ones, so the result can be compared directly
    // with the characters in the order they were filled in.
    for (const Box* box : Targets()->mBoxGroup->mBoxList) {
      if (box->mWordObj->IsActiveSelf()) shown.push_back(box->mWordText->GetText());
    }
    return shown;
  }
  int CountHearts() const {
    int count = 0;
    // Walks the scene tree with an explicit stack. Inactive objects are counted as well, while a
    // heart already marked as destroyed is left out even if it still hangs in the tree.
    std::vector<platform::Object*> open{mGame->GetEngine().GetSceneRoot()};
    while (!open.empty()) {
      platform::Object* o = open.back();
      open.pop_back();
      count += o->GetComponent<LifeBreak>() != nullptr && !o->IsDestroyed();
      for (int i = 0; i < o->GetChildCount(); ++i) open.push_back(o->GetChild(i));
    }
    return count;
  }

  std::unique_ptr<TestGame> mGame;
};

// Splits by UTF-16 code unit, one slot text for each, so it suits characters that fit in a single
// unit; a surrogate pair would be torn in two.
std::vector<std::string> Characters(const std::u16string& pWord) {
  std::vector<std::string> out;
  for (char16_t c : pWord) out.push_back(platform::Utf::ToUtf8(std::u16string(1, c)));
  return out;
}

TEST_F(VerdictTest, ANewIdiomKeepsItsCapsuleInTheNextColourFillsTheNextSlotsAndClearsTheFinger) {
  Start(1, 5);
  // A copy, so the words stay put while the game works on its own list.
  const std::vector<std::u16string> words = Targets()->mTargetWordList;
  ASSERT_GE(words.size(), 3u);
  const std::int32_t toFind = Targets()->mTargetWordNum;
  std::vector<std::string> slots;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(boardprobe::U8(words[k]));
    Hud()->AutoHint();
    ASSERT_TRUE(FingerTip::GetInstance()->IsInTip());
    const std::vector<Block*> cells = CellsOf(words[k]);
    // Fetched before the drag, because an accepted idiom keeps this capsule and mSelectColor then
    // points to another one.
    SelectColor* capsule = Selection()->mSelectColor;
    // The release comes between the third and the fourth cell's centres.
    DragAlong(cells, 2.8f);

    EXPECT_EQ(Targets()->mFoundWordList.size(), static_cast<size_t>(k + 1));
    EXPECT_EQ(Targets()->mFoundWordList.back(), words[k]);
    EXPECT_EQ(Targets()->mTargetWordNum, toFind - k - 1);
    EXPECT_FALSE(FingerTip::GetInstance()->IsInTip());
    EXPECT_EQ(Hud()->mLifeNum, 10);
    // The idiom's capsule stays, fitted from the first to the last cell's centre, in colour k.
    EXPECT_TRUE(capsule->GetObject()->IsActiveSelf());
    EXPECT_EQ(capsule->mImage[0]->GetColor(), Selection()->mColor[k]);
    // The drag ended at 2.8 steps, so an exact match with the last centre shows that the capsule
    // was snapped to the cell and not left at the finger.
    EXPECT_EQ(capsule->mRound02->GetLocalPosition(), Centre(cells.back()));
    // Scale times unscaled size gives the drawn length, which must span the two end centres.
    EXPECT_NEAR(capsule->mArea->GetLocalScale().y * capsule->mAreaSize.y,
                Vector3::Distance(Centre(cells.front()), Centre(cells.back())), 1e-3f);
    // The next selection has a capsule of its own, hidden, in the next colour.
    ASSERT_NE(Selection()->mSelectColor, capsule);
    EXPECT_FALSE(Selection()->mSelectColor->GetObject()->IsActiveSelf());
    EXPECT_EQ(Selection()->mSelectColor->mImage[0]->GetColor(), Selection()->mColor[k + 1]);
    EXPECT_EQ(Selection()->mUsedColor, Selection()->mColor[k + 1]);
    // Its characters go into the next four slots, which pop one after another.
    EXPECT_EQ(Targets()->mBoxGroup->mBoxIndex, 4 * (k + 1));
    // Right after the release just the first new character shows: in the second round that is 4 +
    // 1 = 5 slots, although mBoxIndex has already moved on to 8. The 0.6 s below let the other
    // three appear.
    EXPECT_EQ(ShownSlots().size(), slots.size() + 1);
    mGame->StepSeconds(0.6f);
    for (const std::string& c : Characters(words[k])) slots.push_back(c);
    EXPECT_EQ(ShownSlots(), slots);
  }
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
}

TEST_F(VerdictTest, ASecondFingerPressingAsTheFirstIsAcceptedDrawsWithTheNewCapsule) {
  Start(1, 5);
  const std::vector<Block*> cells = CellsOf(Targets()->mTargetWordList.front());
  mGame->Touch(platform::TouchPhase::kBegan, Centre(cells.front()));
  mGame->Touch(platform::TouchPhase::kMoved, Centre(cells.back()));
  // One frame: finger 0 lifts on the idiom, finger 1 goes down a cell away and drags.
  const Block* other = Board()->mBlocks[0][0] == cells.front() ? Board()->mBlocks[1][1] : Board()->mBlocks[0][0];
  // Both touches are queued before a single Step, so the game meets the lift and the new press in
  // the same frame.
  Vector3 up = TestGame::CanvasToScreen(Centre(cells.back()));
  // The press lands 15 units beside the cell's centre, which is where the capsule length of 15
  // expected below comes from.
  Vector3 down = TestGame::CanvasToScreen(Centre(other) + Vector3{15, 0});
  platform::Input::QueueTouch(platform::TouchPhase::kEnded, up.x, up.y, 0);
  platform::Input::QueueTouch(platform::TouchPhase::kBegan, down.x, down.y, 1);
  mGame->Step();
  ASSERT_EQ(Targets()->mFoundWordList.size(), 1u);
  // Read after the step, so this is the capsule that replaced the accepted idiom's; it must
  // already be visible and stretched towards finger 1.
  SelectColor* capsule = Selection()->mSelectColor;
  EXPECT_TRUE(capsule->GetObject()->IsActiveSelf());
  EXPECT_NEAR(capsule->mArea->GetLocalScale().y * capsule->mAreaSize.y, 15.0f, 1e-3f);
  EXPECT_NEAR(capsule->mArea->GetLocalScale().x * capsule->mAreaSize.x, 0.65f * Board()->mSizeDelta.x, 1e-3f);
}

TEST_F(VerdictTest, ARepeatHidesTheCapsuleAndChangesNothingElse) {
  Start(2, 8);
  const std::u16string word = Targets()->mTargetWordList.front();
  const std::vector<Block*> cells = CellsOf(word);
  DragAlong(cells);
  ASSERT_EQ(Targets()->mFoundWordList.size(), 1u);
  mGame->StepSeconds(1.0f);

  SelectColor* capsule = Selection()->mSelectColor;
  // Taken after the first find, so the comparisons below measure the repeat alone.
  const std::int32_t toFind = Targets()->mTargetWordNum;
  DragAlong(cells);
  EXPECT_EQ(Selection()->mSelectColor, capsule);
  EXPECT_FALSE(capsule->GetObject()->IsActiveSelf());
  EXPECT_EQ(Targets()->mFoundWordList.size(), 1u);
  EXPECT_EQ(Targets()->mTargetWordNum, toFind);
  EXPECT_EQ(Targets()->mBoxGroup->mBoxIndex, 4);
  EXPECT_EQ(Hud()->mLifeNum, 10);
  EXPECT_FALSE(Targets()->mUserSelectWord->mWordTween.IsActive()) << "a repeat does not shake";
  // The find used mColor[0] and gave mColor[1] to the waiting capsule, which leaves the index at
  // 2; a repeat must not move it on.
  EXPECT_EQ(Selection()->mColorIndex, 2);
}

TEST_F(VerdictTest, AWrongFourCellRunBreaksAHeartAndCostsALifeAShorterOneOnlyShakes) {
  Start(1, 5);
  UserSelectWord* bubble = Targets()->mUserSelectWord;
  // Recorded before the first shake, as the bubble is off its place while one runs.
  const Vector3 rest = bubble->mWordTrans->GetLocalPosition();
  // A hidden idiom read backwards is no idiom.
  const std::vector<Block*> cells = CellsOf(Targets()->mTargetWordList.front());
  std::vector<Block*> backwards(cells.rbegin(), cells.rend());
  // Guards the premise: if the reversed text were an idiom too, the drag would be accepted and the
  // checks below would mean nothing.
  ASSERT_FALSE(WordData_AllWords::IsHave(backwards[0]->mWord + backwards[1]->mWord + backwards[2]->mWord +
                                         backwards[3]->mWord));
  DragAlong(backwards);
  EXPECT_EQ(Hud()->mLifeNum, 9);
  EXPECT_EQ(Hud()->mLifeNumText->GetText(), "x9");
  EXPECT_EQ(CountHearts(), 1);
  EXPECT_TRUE(Targets()->mFoundWordList.empty());
  EXPECT_FALSE(Selection()->mSelectColor->GetObject()->IsActiveSelf());
  EXPECT_TRUE(bubble->mWordTween.IsActive());
  EXPECT_EQ(bubble->mWord.size(), 4u) << "the bubble keeps the rejected word until its timeout";

  // Three wrong cells cost nothing but a shake; a shake restarted halfway ends at rest.
  mGame->StepSeconds(0.45f);
  EXPECT_NE(bubble->mWordTrans->GetLocalPosition().x, rest.x);
  // A reach of two steps ends on the third cell, so three cells are selected. The first shake is
  // still running at this point, which makes this the restart case.
  DragAlong(backwards, 2.0f);
  EXPECT_EQ(Hud()->mLifeNum, 9);
  EXPECT_TRUE(bubble->mWordTween.IsActive());
  mGame->StepSeconds(1.1f);
  EXPECT_FALSE(bubble->mWordTween.IsValid());
  // An exact match: a restarted shake that took the displaced position as its base would end
  // beside the resting place.
  EXPECT_EQ(bubble->mWordTrans->GetLocalPosition(), rest);
  // 0.45 s and 1.1 s have been stepped since the heart broke, 1.55 s in all and so past its
  // lifetime.
  EXPECT_EQ(CountHearts(), 0) << "the heart is gone after 1.35 s";
}

TEST_F(VerdictTest, AnIdiomOfTheDictionaryThatIsNotHiddenCounts) {
  Start(1, 5);
  std::u16string extra;
  // Picks the first four-character dictionary word that is not among the board's targets.
  for (const std::u16string& word : WordData_AllWords::mWordList) {
    if (word.size() == 4 && !Targets()->IsHave(word)) {
      extra = word;
      break;
    }
  }
  ASSERT_FALSE(extra.empty());
  std::vector<Block*> row;
  // Writes the word over the first four cells of row 0, one character each, because the board does
  // not offer it by itself.
  for (int x = 0; x < 4; ++x) {
    row.push_back(Board()->mBlocks[x][0]);
    row.back()->UpdateWord(extra.substr(x, 1));
  }
  const std::int32_t toFind = Targets()->mTargetWordNum;
  DragAlong(row);
  EXPECT_EQ(Targets()->mFoundWordList, std::vector<std::u16string>{extra});
  EXPECT_EQ(Targets()->mTargetWordNum, toFind - 1);
  // The find lowers the number still to find but ticks off no target, so the first target remains
  // the next one to hint at.
  EXPECT_EQ(Targets()->GetNotFoundWord(), Targets()->mTargetWordList.front()) << "it never becomes a hint";
  mGame->StepSeconds(0.6f);
  EXPECT_EQ(ShownSlots(), Characters(extra));
}

TEST_F(VerdictTest, NineIdiomsWinABoardWithMoreHidden) {
  // The first seed whose 8 x 8 board hides ten or more idioms.
  for (std::uint64_t seed = 1;; ++seed) {
    // The loop has no end condition of its own; this stops the search after seed 39.
    ASSERT_LT(seed, 40u) << "no board with ten hidden idioms";
    // make_unique in Start would build the new game before the assignment destroyed the old one,
    // so the old game is dropped first and two never share pInstance.
    mGame.reset();
    Start(3, seed);
    if (Targets()->mTargetWordList.size() >= 10) break;
  }
  const size_t hidden = Targets()->mTargetWordList.size();
  EXPECT_TRUE(mGame->mLog.Contains(std::to_string(hidden) + " 玩家最多只找9个，多出来的就当是补齐格子的"));
  // The number to find is capped at nine however many are hidden, and the slots follow the cap: 9
  // x 4 = 36.
  EXPECT_EQ(Targets()->mTargetWordNum, 9);
  EXPECT_EQ(Targets()->mBoxGroup->mBoxList.size(), 36u);
  for (int k = 0; k < 9; ++k) {
    // Checked before each drag, so the eighth find must leave the game running and the ninth alone
    // may end it.
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay) << k;
    DragAlong(CellsOf(Targets()->mTargetWordList[static_cast<size_t>(k)]));
  }
  EXPECT_EQ(Targets()->mFoundWordList.size(), 9u);
  EXPECT_EQ(Targets()->mTargetWordNum, 0);
  EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
  EXPECT_TRUE(GameLayer::pInstance->mIsWin);
  // The board is frozen now, and the result screen comes 1.25 s after the deciding release.
  DragAlong(CellsOf(Targets()->mTargetWordList[9]));
  EXPECT_EQ(Targets()->mFoundWordList.size(), 9u);
  mGame->StepSeconds(1.3f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
}

TEST_F(VerdictTest, TenWrongRunsLoseTheLevel) {
  Start(1, 5);
  // One run serves for all the drags: unlike a repeated idiom, a repeated wrong run is charged
  // every time.
  const std::vector<Block*> wrong = WrongRun();
  for (int k = 1; k <= 10; ++k) {
    ASSERT_EQ(GameDefine::kGameState, GameState::kInGamePlay) << k;
    DragAlong(wrong);
    EXPECT_EQ(Hud()->mLifeNum, 10 - k);
    EXPECT_EQ(Hud()->mLifeNumText->GetText(), "x" + std::to_string(10 - k));
  }
  EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
  EXPECT_FALSE(GameLayer::pInstance->mIsWin);
  // An eleventh wrong run after the loss must leave the count at 0 and not take it to -1.
  DragAlong(wrong);
  EXPECT_EQ(Hud()->mLifeNum, 0);
}

}  // namespace

// A rejected run flushes the bubble red with its shake and lets it fade back well before the
// shake ends; a new selection shows in the bubble's own colours at once.
TEST_F(VerdictTest, AWrongRunTintsTheBubbleRedForAMoment) {
  Start(1, 5);
  mGame->StepSeconds(0.6f);  // the opening curtain has cleared, for the screenshot
  UserSelectWord* bubble = Targets()->mUserSelectWord;
  // Reads the images afresh at each call and returns copies, so own below keeps the untinted
  // colours for later comparison.
  auto tints = [&] {
    std::vector<platform::Color> out;
    for (platform::Image* image : bubble->mImage) out.push_back(image->GetColor());
    return out;
  };
  auto isRed = [](const platform::Color& c) { return c.r == 1.0f && c.g < 0.6f && c.b < 0.6f; };
  const std::vector<platform::Color> own = tints();

  DragAlong(CellsOf(Targets()->mTargetWordList.front()));  // a found idiom is not tinted
  // Comparing every image with own[0] also requires them all to share one colour at rest.
  for (const platform::Color& c : tints()) EXPECT_EQ(c, own[0]);

  const std::vector<Block*> cells = CellsOf(Targets()->mTargetWordList[1]);
  const std::vector<Block*> backwards(cells.rbegin(), cells.rend());
  DragAlong(backwards);
  // Proves that the reversed run was rejected before its tint is judged.
  ASSERT_TRUE(bubble->mWordTween.IsActive());
  for (const platform::Color& c : tints()) EXPECT_TRUE(isRed(c));
  ASSERT_TRUE(mGame->Screenshot(ShotPath("wrong_run_tint.png").string()));
  mGame->StepSeconds(0.3f);
  const platform::Color fading = tints()[0];
  // The tint holds red at 1 and lowers green, so green climbing back shows the fade: after 0.3 s
  // it must be under way but not complete.
  EXPECT_GT(fading.g, 0.55f);
  EXPECT_LT(fading.g, 0.95f);
  mGame->StepSeconds(0.35f);
  // 0.65 s after the release the tint has ended, while the shake goes on.
  EXPECT_EQ(tints(), own) << "back to its own colours";
  EXPECT_TRUE(bubble->mWordTween.IsActive()) << "while the word still shakes";

  DragAlong(backwards);
  // Short enough to stay within the fade measured above, so the colours checked next are restored
  // by the new press and not by time.
  mGame->StepSeconds(0.1f);
  const Vector3 first = Centre(cells.front());
  mGame->Touch(platform::TouchPhase::kBegan, first);
  EXPECT_EQ(tints(), own) << "a new selection is not the rejected one";
  mGame->Touch(platform::TouchPhase::kEnded, first);
}
