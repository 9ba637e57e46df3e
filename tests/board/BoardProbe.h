#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/Manager.h"
#include "frame/GameDefine.h"
#include "frame/GameLayer.h"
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

struct Placement {
  std::vector<Block*> mCells;  // in reading order
  int mDx = 0;
  int mDy = 0;
  bool IsDiagonal() const { return mDx != 0 && mDy != 0; }
};

inline const int kSteps[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

// Every straight run of cells that reads pWord from its first cell on; a run read the same
// in both senses (a palindrome) counts once.
inline std::vector<Placement> FindPlacements(const Manager& pManager, const std::u16string& pWord) {
  std::vector<Placement> found;
  std::set<std::vector<Block*>> seen;
  const int n = Manager::kMaxX;
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      for (const auto& step : kSteps) {
        Placement p{{}, step[0], step[1]};
        for (size_t k = 0; k < pWord.size(); ++k) {
          int cx = x + step[0] * static_cast<int>(k), cy = y + step[1] * static_cast<int>(k);
          if (!Manager::IsXYLegal(cx, cy)) break;
          Block* b = pManager.mBlocks[cx][cy];
          if (b->mWord != std::u16string(1, pWord[k])) break;
          p.mCells.push_back(b);
        }
        if (p.mCells.size() != pWord.size()) continue;
        std::vector<Block*> key = p.mCells;
        std::sort(key.begin(), key.end());
        if (seen.insert(key).second) found.push_back(p);
      }
    }
  }
  return found;
}

// The characters of the whole board, column by column.
inline std::u16string BoardText(const Manager& pManager) {
  std::u16string text;
  for (const auto& column : pManager.mBlocks) {
    for (const Block* b : column) text += b->mWord;
  }
  return text;
}

// Whether every character of pKeyWord occurs in pText at least as often as in the keyword.
inline bool CanSpell(const std::u16string& pText, const std::u16string& pKeyWord) {
  for (char16_t c : pKeyWord) {
    if (std::count(pText.begin(), pText.end(), c) < std::count(pKeyWord.begin(), pKeyWord.end(), c)) return false;
  }
  return true;
}

}  // namespace boardprobe
