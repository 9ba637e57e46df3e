#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "board/BoardGrid.h"
#include "board/InitState.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

class Block;
class BoardTargets;
class LevelControl;
class SelectedArea;
class TargetManager;

enum class WordGameState : std::int32_t { kReadyGame = 0, kIdle = 1, kGameOver = 2 };

// The board controller of a level: sizes the square grid from the difficulty and places it on
// the canvas by the screen class, has the generator build the cells, and answers where a
// cell is and which cell lies under a canvas point. Grid column x grows to the right, row y
// upwards; positions are canvas units, origin at the canvas centre.
class Manager : public platform::Component {
 public:
  // Adds one of the parts played on the board to its child object and sets the board's field
  // of it. The level sets them once at start-up: the board may not include what is played on it.
  using PartMaker = std::function<void(Manager& pBoard, platform::Object& pPart)>;
  struct PartMakers {
    PartMaker mAddTargetManager;  // sets mTargetManager and mTargets
    PartMaker mAddSelectedArea;   // sets mSelectedArea
  };
  static void SetPartMakers(PartMakers pMakers) { sPartMakers = std::move(pMakers); }

  Manager() = default;
  // pLevel: the level the board is played in, handed on to the parts played on it.
  explicit Manager(LevelControl* pLevel) : mLevel(pLevel) {}

  // The last board's side and cell size, shared by the process and overwritten by every new
  // board; the board itself walks its grid.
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
  // The cell at a grid position, or null off the board.
  Block* BlockAt(BoardGrid::Cell pCell) const;
  static bool IsXYLegal(int x, int y);

  platform::Vector3 mLeftBottomPoint;
  WordGameState mWordGameState = WordGameState::kReadyGame;
  platform::Vector3 mSizeDelta{0, 0, 1};
  // The characters, the side and where the grid lies; the cells show it.
  BoardGrid mGrid;
  std::vector<std::vector<Block*>> mBlocks;  // [x][y]
  // What the generator hid, and the fallbacks it took to build this board.
  std::vector<InitState::HiddenIdiom> mHiddenIdioms;
  InitState::Fallbacks mFallbacks;
  TargetManager* mTargetManager = nullptr;
  BoardTargets* mTargets = nullptr;  // mTargetManager, as the generator uses it
  SelectedArea* mSelectedArea = nullptr;
  LevelControl* mLevel = nullptr;  // null for a board outside a level

 private:
  static inline PartMakers sPartMakers;
  // The child pName of the board object, or null with an error logged.
  platform::Object* FindPart(const char* pName) const;
};
