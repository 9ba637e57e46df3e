#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

class Block;
class SelectedArea;
class TargetManager;

enum class WordGameState : std::int32_t { kReadyGame = 0, kIdle = 1, kGameOver = 2 };

// The board controller of a level: sizes the square grid from the difficulty and places it on
// the canvas by the screen class, has the generator build the cells, and answers where a
// cell is and which cell lies under a canvas point. Grid column x grows to the right, row y
// upwards; positions are canvas units, origin at the canvas centre.
class Manager : public platform::Component {
 public:
  // Shared by the process and overwritten by every new board.
  static inline std::int32_t kMaxX = 9;
  static inline std::int32_t kMaxY = 9;
  static inline float kBlockSize = 32.0f;
  // Boards created since the process started.
  static inline std::int32_t mWordEffectNum = 0;

  void OnCreate() override;

  void InitSize();
  // Makes the board ready for play 0.4 s of game time after it was built.
  platform::Routine SetGameIdle();
  bool IsPlayerAbleControll() const;
  // The centre of cell (x, y); fractional positions lie in between.
  platform::Vector3 GetPoint(float x, float y) const;
  // The cell under a canvas point, or null. A point on the line between two cells belongs to
  // the one with the smaller x, then the smaller y.
  Block* GetBlockByUIVec(const platform::Vector3& pUIVec) const;
  static bool IsXYLegal(int x, int y);

  platform::Vector3 mLeftBottomPoint;
  WordGameState mWordGameState = WordGameState::kReadyGame;
  platform::Vector3 mSizeDelta{0, 0, 1};
  std::vector<std::vector<Block*>> mBlocks;  // [x][y]
  TargetManager* mTargetManager = nullptr;
  SelectedArea* mSelectedArea = nullptr;

 private:
  // The child pName of the board object, or null with an error logged.
  platform::Object* FindPart(const char* pName) const;
};
