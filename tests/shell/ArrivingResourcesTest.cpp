// A game whose resources come while it runs, as a browser page downloads them behind the menu:
// the menu plays without them, a level waits behind the curtain until they are in, and the
// sounds take their clips as they arrive.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "frame/GameDefine.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;
using platform::LogLevel;

namespace {
// The platform's answer to "is everything in?", switched by the test; cleared at the end so
// that no other test sees it.
struct Arrival {
  bool mIn = false;
  Arrival() {
    platform::Resources::SetArrivalCheck([this] { return mIn; });
  }
  ~Arrival() { platform::Resources::SetArrivalCheck(nullptr); }
};

TEST(ArrivingResourcesTest, ALevelChosenBeforeItsResourcesAreInStartsOnceTheyAre) {
  Arrival arrival;
  TestGame game;
  ASSERT_TRUE(game.Started());
  game.Step();
  game.TapObject(game.Find("Canvas/Group/1"));
  game.StepSeconds(3.0f);
  EXPECT_EQ(game.GetEngine().GetSceneName(), "Menu");
  ASSERT_NE(game.Find("Canvas/ZebPullCurtain(Clone)"), nullptr) << "the tap shows the closed curtain";
  // Other buttons stay shut behind it.
  EXPECT_TRUE(game.Find("Canvas/ClickDisAbleBk")->IsActiveSelf());
  // The menu's animations go on unseen behind it: the game asks for no frames until the
  // files come (a tap still wakes it).
  EXPECT_TRUE(std::isinf(game.GetEngine().GetQuietSeconds()));

  arrival.mIn = true;
  game.Step(3);
  EXPECT_EQ(game.GetEngine().GetSceneName(), "GameLayer");
  game.StepSeconds(1.0f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
}

TEST(ArrivingResourcesTest, ALevelStartsOnceItsPicturesAreInWhileTheSoundsAreStillComing) {
  Arrival arrival;
  bool scenesIn = false;
  platform::Resources::SetSceneArrivalCheck([&scenesIn] { return scenesIn; });
  TestGame game;
  ASSERT_TRUE(game.Started());
  game.Step();
  game.TapObject(game.Find("Canvas/Group/1"));
  game.StepSeconds(3.0f);
  EXPECT_EQ(game.GetEngine().GetSceneName(), "Menu") << "the level's pictures are not in yet";

  scenesIn = true;
  game.Step(3);
  EXPECT_EQ(game.GetEngine().GetSceneName(), "GameLayer");
  game.StepSeconds(1.0f);
  EXPECT_EQ(GameDefine::kGameState, GameState::kInGamePlay);
  EXPECT_FALSE(platform::Resources::AllArrived());
  platform::Resources::SetSceneArrivalCheck(nullptr);
}

TEST(ArrivingResourcesTest, SoundsWaitForTheirFilesAndPlayOnceTheyArrive) {
  ErrorLogGuard::Expect(" 音效!!!");
  fs::path dir = MakeTempDir("arriving-sounds");
  fs::path root = dir / "assets";
  fs::copy(IDIOM_HUNT_ASSETS, root, fs::copy_options::recursive);
  fs::rename(root / "GameRes/Sound", dir / "Sound");
  {
    Arrival arrival;
    TestGame::Config config;
    config.mResourceRoot = root;
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    game.Step(3);
    EXPECT_FALSE(game.mLog.Contains("音效!!!")) << "a sound on its way is not missing";
    EXPECT_EQ(SoundManager::GetIntance()->GetSource(SoundType::Bk01_Sound), nullptr) << "made once its clip is in";
    SoundManager::GetIntance()->PlayButtonSound();  // silent, and no error
    EXPECT_EQ(game.PlayCount(SoundType::Button01_Sound), 0);

    // Every file but one arrives: the music starts, an effect plays at once when asked, and
    // the one that never came is named once everything else is in.
    fs::rename(dir / "Sound", root / "GameRes/Sound");
    fs::remove(root / "GameRes/Sound/Exp04_Sound.wav");
    // Until the sound device opens (a browser's first touch) nothing is heard, and the clips
    // wait to be decoded, asking for no frames.
    game.GetAudio().SetWaitingToOpen(true);
    arrival.mIn = true;
    game.Step(static_cast<int>(SoundType::End) + 2);
    EXPECT_EQ(SoundManager::GetIntance()->GetSource(SoundType::Bk01_Sound), nullptr);
    EXPECT_FALSE(SoundManager::GetIntance()->WantsFrames());
    game.GetAudio().SetWaitingToOpen(false);
    SoundManager::GetIntance()->PlayButtonSound();
    EXPECT_EQ(game.PlayCount(SoundType::Button01_Sound), 1);
    game.Step(static_cast<int>(SoundType::End) + 2);
    platform::AudioSource* music = SoundManager::GetIntance()->GetSource(SoundType::Bk01_Sound);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->GetLoop());
    for (int i = 0; i < static_cast<int>(SoundType::End); ++i) {
      auto type = static_cast<SoundType>(i);
      platform::AudioSource* source = SoundManager::GetIntance()->GetSource(type);
      ASSERT_EQ(source != nullptr, type != SoundType::Exp04_Sound) << SoundTypeName(type);
      if (source) {
        EXPECT_NE(source->GetClip(), nullptr) << SoundTypeName(type);
      }
    }
    EXPECT_EQ(game.mLog.Count("未发现 Exp04_Sound 音效!!!"), 1);
  }
  fs::remove_all(dir);
}

}  // namespace
