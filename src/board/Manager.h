#pragma once
#include "platform/Component.h"

// The board controller of a level.
class Manager : public platform::Component {
 public:
  static inline int kMaxX = 9;
  static inline int kMaxY = 9;
};
