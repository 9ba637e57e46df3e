#pragma once
#include <array>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {
class Image;
class Object;
}  // namespace platform
class Manager;

// The capsule that marks a selection on the board, under the characters: a body that starts at
// the first cell's centre and stretches along the drag, with a round cap at each end. The
// selection moves, stretches and fits it; a found idiom keeps its capsule for the level.
class SelectColor : public platform::Component {
 public:
  // Spawns a hidden capsule in pColor under parent (the selection's object, in board space),
  // as wide as the cells of pManager.
  static SelectColor* Create(platform::Object* parent, const platform::Color& pColor, const Manager* pManager);
  void Show();
  void Hide();
  // Tints the body and both caps.
  void InitColor(const platform::Color& pColor);

  void OnStart() override;

  platform::Object* mRound01 = nullptr;  // the cap on the first cell
  platform::Object* mRound02 = nullptr;  // the cap at the free end
  platform::Object* mArea = nullptr;     // the body: pivot at the middle of its bottom edge
  platform::Vector3 mAreaSize;           // the body's designed rectangle (width, height, 0)
  platform::Vector3 mAreaScale{1, 1, 1};  // x fixes the width, y the length
  std::array<platform::Image*, 3> mImage{};
  platform::Color mColor = platform::Color::White();
  const Manager* mManager = nullptr;

 private:
  // Finds the parts and sizes the capsule to the board's cells. Create runs it at once, so a
  // capsule made during a frame is ready for a touch in that same frame.
  void SetUp();
  bool mIsSetUp = false;
};
