#include <gtest/gtest.h>

#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "frame/GameLayer.h"
#include "platform/Object.h"
#include "play/Box.h"
#include "play/BoxGroup.h"
#include "play/BoxSmallGroup.h"
#include "play/GameUI.h"
#include "play/TargetManager.h"
#include "results/GameData.h"
#include "support/TestGame.h"

TEST(GameUIScratch, Shot) {
  for (auto [w, h] : {std::pair{1080, 1920}, {1536, 2048}, {1080, 2160}}) {
    TestGame game({.mScene = "GameLayer", .mSeed = 3, .mWidth = w, .mHeight = h});
    game.Step(3);
    BoxGroup* boxes = GameLayer::pInstance->mManager->mTargetManager->mBoxGroup;
    for (int g = 0; g < 2; ++g) {
      BoxSmallGroup* group = BoxSmallGroup::Create();
      for (char16_t c : std::u16string(g ? u"画龙点睛" : u"一马当先")) {
        Box* b = boxes->GetBox();
        b->InitWord(GameDefine::CharToString(c));
        group->Add(b);
      }
      group->BeginExcute();
      game.Step(g ? 20 : 60);
    }
    EXPECT_TRUE(game.Screenshot("/tmp/hud_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
  }
}
