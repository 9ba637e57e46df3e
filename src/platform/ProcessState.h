#pragma once
#include <functional>

namespace platform {

// Process-wide state that a new game started in the same process (each test, each bot run)
// must find as a fresh process would. Whoever owns such state registers its reset right
// beside it, during static initialisation:
//   const bool kResets = platform::ProcessState::OnReset([] { sCount = 0; });
// so a new static is reset where it is declared, not in a list somewhere else.
class ProcessState {
 public:
  // Adds a reset; returns true, so the call can initialise a constant.
  static bool OnReset(std::function<void()> pReset);
  // Runs every registered reset, in the order they were registered.
  static void ResetAll();
};

}  // namespace platform
