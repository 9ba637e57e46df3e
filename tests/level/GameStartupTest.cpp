#include "level/GameStartup.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/WordData.h"
#include "frame/GameDefine.h"
#include "platform/Engine.h"
#include "platform/MobileAds.h"
#include "platform/Object.h"
#include "services/ABManager.h"
#include "services/AdmobManager.h"
#include "services/SoundManager.h"
#include "support/TestGame.h"

namespace {
// The objects that outlive every scene, in the order they were made.
std::vector<platform::Object*> KeptObjects(TestGame& pGame) {
  std::vector<platform::Object*> objects;
  platform::Object* kept = pGame.GetEngine().GetPersistentRoot();
  for (int i = 0; i < kept->GetChildCount(); ++i) objects.push_back(kept->GetChild(i));
  return objects;
}
}  // namespace

// The start-up makes every service before the first scene, whichever scene that is: the
// checking tool's scene asks for none of them and still finds them all, made in order (the
// loader before the sound manager that loads its clips through it), and its list in the
// player's script.
TEST(GameStartupTest, EveryServiceIsMadeInOrderBeforeTheFirstScene) {
  for (const char* scene : {"CheckWord", "Menu"}) {
    SCOPED_TRACE(scene);
    TestGame::Config config;
    config.mScene = scene;
    config.mAdverts = "house";
    TestGame game(config);
    ASSERT_TRUE(game.Started());
    const std::vector<platform::Object*> kept = KeptObjects(game);
    ASSERT_GE(kept.size(), 3u);
    ASSERT_NE(ABManager::GetInstance(), nullptr);
    ASSERT_NE(SoundManager::GetIntance(), nullptr);
    EXPECT_EQ(kept[0], ABManager::GetInstance()->GetObject());
    EXPECT_EQ(kept[1]->GetName(), "NativeBridge");
    EXPECT_EQ(kept[2], SoundManager::GetIntance()->GetObject());
    // The language is known before the first scene, and the word lists are of its script.
    EXPECT_EQ(GameDefine::kLauguage, GameLauguage::kChineseSimplified);
    EXPECT_FALSE(WordData::mWordList.empty());
    EXPECT_TRUE(platform::MobileAds::IsInitialized());  // the advert manager started its service
    EXPECT_EQ(AdmobManager::GetInstance().GetInstlAdState(), InstlAdState::kIdle);
    game.Step();
    EXPECT_FALSE(game.PlaysOf(SoundType::Bk01_Sound).empty());  // the music is on from the start
  }
}
