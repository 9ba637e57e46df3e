#include "results/GameOver.h"

#include "frame/GameDefine.h"
#include "frame/GameLayer.h"
#include "services/GameRes.h"

void GameOver::Create() {
  GameDefine::kGameState = GameState::kInGameOver;
  GameRes::GetInstance()->CreateObject("Prefab_GameOver", GameDefine::GetPrefabPath("Prefab_GameOver"), {0, 0, 0}, 1.0f,
                                       true, GameLayer::pInstance ? GameLayer::pInstance->mGameLayerCanvas : nullptr);
}
