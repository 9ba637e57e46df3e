#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace platform {
class Object;
}
class Box;
class Manager;

// The block of target slots above the board: four slots per idiom to find, three idioms to a
// row. Made once from the template child "Box", which is destroyed after the layout.
class BoxGroup : public platform::Component {
 public:
  // Called right after the component is added, before the group lays itself out.
  void InitTargetNum(std::int32_t pNum, Manager* pManager);
  // The next free slot in layout order, or null when all are used.
  Box* GetBox();
  void InitSize();

  void OnStart() override;

  platform::Object* mBoxChild = nullptr;
  Manager* mManager = nullptr;
  std::int32_t mTargetNum = 0;
  std::vector<Box*> mBoxList;
  std::int32_t mBoxIndex = 0;
};
