#pragma once
#include "platform/Component.h"

// The result screen of a level.
class GameOver : public platform::Component {
 public:
  static void Create();
};
