#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/TweenHandle.h"

class Manager;

// The celebration of a won level, in the moment between the last idiom and the result screen:
// bursts of sparkles and petals over the board, one after another, while the capsules of the
// found idioms pulse in the order they were found. Everything is over before the result screen
// opens, and nothing of the level's timing depends on it. Added to the board's object on a win.
class WinCelebration : public platform::Component {
 public:
  // The bursts start this far apart, each at its own spot over the board.
  static constexpr float kBurstInterval = 0.1f;
  static constexpr int kBurstCount = 5;
  // Each capsule swells to this share of its width and back, the next one this much later.
  static constexpr float kPulseScale = 1.35f;
  static constexpr float kPulseStagger = 0.07f;
  static constexpr float kPulseUpSeconds = 0.16f;
  static constexpr float kPulseDownSeconds = 0.24f;

  // pManager: the board that celebrates.
  explicit WinCelebration(Manager* pManager) : mManager(pManager) {}

  void OnStart() override;
  void OnDestroy() override;

 private:
  Manager* mManager = nullptr;
  platform::Routine Bursts();
  void PulseCapsules();
  std::vector<platform::TweenHandle> mPulses;
};
