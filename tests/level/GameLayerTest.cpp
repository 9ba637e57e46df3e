/*
 * Plays whole levels in a headless TestGame and checks how GameLayer decides a level, pauses,
 * counts playing time, opens behind its curtain and reports a missing network. A test starts a
 * level, moves time on by frames or seconds, acts through GameLayer or a tap, then reads the
 * outcome from the static GameDefine, GameData and Time state, the objects in the scene and the
 * calls the audio device recorded. Delays are pinned by a frame count just short of the moment and
 * one just past it, at 60 frames a second. Many of them run on game time, which a time scale of
 * zero stops, while the curtain and the dialog's pop-in keep moving.
 */
#include "level/GameLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/GameDefine.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "records/GameData.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"

using platform::AudioCall;
using platform::Time;

namespace {

// The defaults give a level with a network but no adverts. The no-network dialog needs both
// "offline" and an advert network such as "house".
std::unique_ptr<TestGame> StartLevel(const std::string& pNetwork = "online", const std::string& pAdverts = "") {
  TestGame::Config config;
  config.mScene = "GameLayer";
  config.mNetwork = pNetwork;
  config.mAdverts = pAdverts;
  auto game = std::make_unique<TestGame>(config);
  EXPECT_TRUE(game->Started());
  return game;
}

platform::AudioSource* Source(SoundType pType) { return SoundManager::GetIntance()->GetSource(pType); }

// How often the device was told pKind for the sound's clip.
int Calls(TestGame& pGame, SoundType pType, AudioCall::Kind pKind) {
  // Calls are matched by the clip's buffer and counted since the last ClearCalls, so a test that
  // wants an exact number clears the record just before the action it measures.
  int count = 0;
  for (const AudioCall& call : pGame.GetAudio().GetCalls()) {
    count += call.mKind == pKind && call.mBuffer == Source(pType)->GetClip()->mBuffer;
  }
  return count;
}

TEST(GameLayerTest, ALevelIsDecidedOnceAndWinsAtTheRecordRaiseIt) {
  struct Case {
    int mLevel;
    int mRecord;
    bool mWin;
    int mRecordAfter;
  };
  const Case cases[] = {
      {3, 5, true, 5},   // a replayed level below the record
      {5, 5, true, 6},
      {9, 5, true, 10},  // at or above it
      {5, 5, false, 5},  // a loss never
      {1, 1, false, 1},
  };
  for (const Case& c : cases) {
    auto game = StartLevel();
    game->Step(5);
    // Set once the level is running, so these values are the ones LoadGameOver decides with.
    GameDefine::kGameDifficulty = GameDifficulty::kMedium;
    GameData::SetPlayerMaxLevel(c.mRecord, GameDifficulty::kMedium);
    GameData::kCurrentLevel = c.mLevel;
    GameLayer* layer = GameLayer::GetInstance();
    ASSERT_NE(layer, nullptr);
    layer->LoadGameOver(c.mWin);
    EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
    EXPECT_EQ(layer->mIsWin, c.mWin);
    EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kMedium), c.mRecordAfter);
    // The record belongs to the difficulty being played; the other one stays at its starting 1.
    EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kSimply), 1);
    // A second decision in the same frame, or later, changes nothing.
    layer->LoadGameOver(!c.mWin);
    // The lost rows give this its force: with level 5 and record 5, a win accepted after the loss
    // would turn mIsWin true and raise the record to 6.
    layer->LoadGameOver(true);
    // Two seconds outlast the delay before the result, so the next call arrives with the game
    // already over rather than about to be.
    game->StepSeconds(2.0f);
    layer->LoadGameOver(true);
    EXPECT_EQ(layer->mIsWin, c.mWin) << c.mLevel << "/" << c.mRecord;
    EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kMedium), c.mRecordAfter) << c.mLevel << "/" << c.mRecord;
  }

  // Nothing is decided while the level is paused.
  auto game = StartLevel();
  game->Step(5);
  // Level 1 equals the starting record of 1, so a win that got through the pause would show as a
  // record of 2.
  GameData::kCurrentLevel = 1;
  GameLayer::GetInstance()->SetGameIsPause(true);
  GameLayer::GetInstance()->LoadGameOver(true);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
  EXPECT_EQ(GameData::GetPlayerMaxLevel(GameDifficulty::kSimply), 1);
}

TEST(GameLayerTest, TheResultComesOneAndAQuarterSecondsLaterWithTheMusicPausedAndItsSound) {
  for (bool win : {true, false}) {
    auto game = StartLevel();
    game->Step(5);
    SoundType sound = win ? SoundType::GL_Win_Sound : SoundType::GL_Fail_Sound;
    SoundType other = win ? SoundType::GL_Fail_Sound : SoundType::GL_Win_Sound;
    EXPECT_TRUE(Source(SoundType::Bk01_Sound)->IsPlaying());
    // Drops what the level's start recorded, so the counts below cover only the time from the
    // decision on.
    game->GetAudio().ClearCalls();
    GameLayer::GetInstance()->LoadGameOver(win);
    // 74 and then 76 frames lie on either side of 1.25 s, which is 75 frames.
    game->Step(74);  // 1.233 s
    EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
    EXPECT_TRUE(Source(SoundType::Bk01_Sound)->IsPlaying());
    EXPECT_EQ(Calls(*game, sound, AudioCall::Kind::kPlay), 0);
    game->Step(2);  // 1.267 s
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
    EXPECT_FALSE(Source(SoundType::Bk01_Sound)->IsPlaying());
    EXPECT_EQ(Calls(*game, SoundType::Bk01_Sound, AudioCall::Kind::kPause), 1);
    EXPECT_EQ(Calls(*game, sound, AudioCall::Kind::kPlay), 1) << win;
    EXPECT_EQ(Calls(*game, other, AudioCall::Kind::kPlay), 0);
    EXPECT_TRUE(Source(sound)->IsPlaying());
    EXPECT_FLOAT_EQ(Source(sound)->GetPitch(), 1.0f);
    EXPECT_FALSE(Source(sound)->GetLoop());
  }

  // The delay is game time: a pause holds it.
  auto game = StartLevel();
  game->Step(5);
  GameLayer::GetInstance()->LoadGameOver(true);
  // The time scale is set directly, not through SetGameIsPause, so the state stays kGameWillOver
  // and only the clock is held. No frame has run since the decision, so the whole 1.25 s is still
  // due and the 1.3 s below covers it.
  Time::SetTimeScale(0.0f);
  game->StepSeconds(3.0f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kGameWillOver);
  Time::SetTimeScale(1.0f);
  game->StepSeconds(1.3f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGameOver);
}

TEST(GameLayerTest, PlayingTimeCountsOnlyWhileTheLevelIsPlayed) {
  auto game = StartLevel();
  GameLayer* layer = GameLayer::GetInstance();
  game->StepSeconds(30.0f);
  layer->SetGameIsPause(true);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
  EXPECT_EQ(Time::GetTimeScale(), 0.0f);
  EXPECT_FALSE(Source(SoundType::Bk01_Sound)->IsPlaying());
  game->StepSeconds(30.0f);
  layer->SetGameIsPause(false);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
  EXPECT_EQ(Time::GetTimeScale(), 1.0f);
  EXPECT_TRUE(Source(SoundType::Bk01_Sound)->IsPlaying());
  game->StepSeconds(30.0f);
  layer->LoadGameOver(true);
  game->StepSeconds(5.0f);  // deciding and showing the result count nothing
  // 30 s before the pause and 30 s after it make 60; the 30 s paused and the 5 s after the
  // decision are left out. The tolerance is three frames.
  EXPECT_NEAR(layer->mGameTime, 60.0f, 0.05f);
}

TEST(GameLayerTest, PauseSubscribersAreCalledInOrderUntilTheyLeave) {
  auto game = StartLevel();
  GameLayer* layer = GameLayer::GetInstance();
  std::string calls;
  // The number returned is the handle for leaving; the other two subscribers stay on for the
  // second pause.
  int first = layer->SubscribePause([&] { calls += "1"; });
  layer->SubscribePause([&] { calls += "2"; });
  layer->SubscribePause([&] { calls += "3"; });
  layer->SetGameIsPause(true);
  layer->SetGameIsPause(false);
  layer->UnsubscribePause(first);
  layer->SetGameIsPause(true);
  // The first pause gives "123", resuming adds nothing, and the second pause gives "23" without
  // the first subscriber.
  EXPECT_EQ(calls, "12323");
}

TEST(GameLayerTest, TheLevelOpensBehindACurtainThatClearsInHalfASecondEvenWhenPaused) {
  for (bool paused : {false, true}) {
    auto game = StartLevel();
    game->Step(1);
    platform::Object* canvas = game->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    platform::Object* curtain = canvas->Find("ZebPullCurtain(Clone)");
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->GetSiblingIndex(), canvas->GetChildCount() - 1);  // over everything
    if (paused) GameLayer::GetInstance()->SetGameIsPause(true);
    // 28 frames in all (0.467 s) still show the curtain and 32 (0.533 s) do not. The paused round
    // has to match, so the curtain cannot depend on the time scale.
    game->Step(27);
    EXPECT_NE(canvas->Find("ZebPullCurtain(Clone)"), nullptr) << paused;
    game->Step(4);
    EXPECT_EQ(canvas->Find("ZebPullCurtain(Clone)"), nullptr) << paused;
  }
}

// Null while no dialog is open, which is how the tests see that it has closed.
platform::Object* Dialog(TestGame& pGame) { return pGame.Find("ZebDlg(Clone)"); }

// The notice tells that adverts cannot load, so it needs an advert network: the house advert.
TEST(GameLayerTest, OfflineTheNoNetworkDialogOpensOneSecondInPausesAndResumesOnEitherButton) {
  for (const char* button : {"Board/YesButton", "Board/NoButton"}) {
    auto game = StartLevel("offline", "house");
    // 59 frames are 0.983 s and 61 are 1.017 s, on either side of the one second.
    game->Step(59);
    EXPECT_EQ(Dialog(*game), nullptr);
    game->Step(2);
    platform::Object* dialog = Dialog(*game);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), game->Find("Canvas"));
    EXPECT_EQ(dialog->Find("Board/Text")->GetComponent<platform::Text>()->GetText(), "当前无网络，请打开您的手机网络。");
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
    EXPECT_EQ(Time::GetTimeScale(), 0.0f);
    EXPECT_TRUE(GameDefine::kIsShowDlg);
    EXPECT_FALSE(Source(SoundType::Bk01_Sound)->IsPlaying());
    float timeBefore = GameLayer::GetInstance()->mGameTime;

    game->StepSeconds(1.0f);  // the pop-in plays on real time
    // Exact equality holds because a time scale of zero adds nothing at all to the playing time.
    EXPECT_EQ(GameLayer::GetInstance()->mGameTime, timeBefore);
    game->GetAudio().ClearCalls();
    game->TapObject(dialog->Find(button));
    EXPECT_EQ(Dialog(*game), nullptr) << button;
    EXPECT_FALSE(GameDefine::kIsShowDlg);
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
    EXPECT_EQ(Time::GetTimeScale(), 1.0f);
    EXPECT_TRUE(Source(SoundType::Bk01_Sound)->IsPlaying());
    EXPECT_EQ(Calls(*game, SoundType::Button01_Sound, AudioCall::Kind::kPlay), 1);
    game->StepSeconds(1.0f);
    // A little under the full second, as slack for the frames around the tap.
    EXPECT_GT(GameLayer::GetInstance()->mGameTime, timeBefore + 0.9f);
    EXPECT_EQ(Dialog(*game), nullptr);  // asked once per level
  }

  // Online nothing opens; offline without an advert network the check is only logged.
  for (auto [network, adverts] : {std::pair{"online", "house"}, std::pair{"offline", ""}}) {
    auto game = StartLevel(network, adverts);
    game->StepSeconds(3.0f);
    EXPECT_EQ(Dialog(*game), nullptr) << network;
    EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
    // The check runs once per level, so three seconds offline log one line, and online none.
    EXPECT_EQ(game->mLog.Count("当前无网络"), std::string(network) == "offline" ? 1 : 0);
  }
}

TEST(GameLayerTest, PausingInTheFirstSecondDelaysTheNoNetworkCheck) {
  auto game = StartLevel("offline", "house");
  // Half a second of the wait passes here, and the five paused seconds add nothing. After
  // resuming, 28 more frames make 58, still short of the 60 that are one second, and 3 more make
  // 61.
  game->Step(30);
  GameLayer::GetInstance()->SetGameIsPause(true);
  game->StepSeconds(5.0f);
  EXPECT_EQ(Dialog(*game), nullptr);
  GameLayer::GetInstance()->SetGameIsPause(false);
  game->Step(28);
  EXPECT_EQ(Dialog(*game), nullptr);
  game->Step(3);
  EXPECT_NE(Dialog(*game), nullptr);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePause);
}

}  // namespace
