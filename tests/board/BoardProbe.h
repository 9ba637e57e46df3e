#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/Block.h"
#include "play/BoardRules.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "level/GameLayer.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Utf.h"
#include "support/TestGame.h"

// Reads a generated board back from its cells, independently of how it was made.
namespace boardprobe {

inline std::string U8(const std::u16string& pText) { return platform::Utf::ToUtf8(pText); }

// A headless game that starts in the game scene.
inline TestGame::Config GameScene(int pWidth = 1080, int pHeight = 1920, const std::string& pLanguage = "ChineseSimplified") {
  TestGame::Config config;
  config.mScene = "GameLayer";
  config.mWidth = pWidth;
  config.mHeight = pHeight;
  config.mLanguage = pLanguage;
  return config;
}

// Loads a fresh game scene (and so a fresh board) at a difficulty, the shared generator
// seeded just before the board is built.
inline Manager* NewBoard(TestGame& pGame, GameDifficulty pDifficulty, std::uint64_t pSeed) {
  GameDefine::kGameDifficulty = pDifficulty;
  pGame.mLog.Clear();
  pGame.GetEngine().LoadScene("GameLayer");
  platform::Random::Seed(pSeed);
  pGame.Step();
  return GameLayer::pInstance ? GameLayer::pInstance->mManager : nullptr;
}

// The rules' own readers of the board, under the names the board tests use.
using Placement = BoardRules::Placement;
inline std::vector<Placement> FindPlacements(const Manager& pManager, const std::u16string& pWord) {
  return BoardRules::FindPlacements(pManager, pWord);
}
inline std::u16string BoardText(const Manager& pManager) { return BoardRules::BoardText(pManager); }
inline bool CanSpell(const std::u16string& pText, const std::u16string& pKeyWord) {
  return BoardRules::CanSpell(pText, pKeyWord);
}

}  // namespace boardprobe
