#pragma once
#include <functional>

#include "platform/Component.h"

namespace platform {

// Hands work to the main thread: actions posted from any thread run at the queue's next
// update, in the order they were posted; delayed actions run once that many real seconds have
// passed. The queue's runner is a component on a surviving object, created by EnsureRunner.
class MainThreadQueue : public Component {
 public:
  // Safe from any thread. An action posted while it runs waits for the next update.
  static void Post(std::function<void()> pAction);
  // Main thread only. Counted in real time, so a paused game does not hold it back.
  static void PostAfter(float pRealSeconds, std::function<void()> pAction);
  // Main thread only: puts the runner into the current engine if it has none.
  static void EnsureRunner();
  // Forgets every waiting action (a new run of the game starts with none).
  static void Clear();

  void OnUpdate() override;
  // Actions posted or waiting for their time run in its updates.
  bool WantsFrames() const override;
  void OnDestroy() override;

 private:
  static inline MainThreadQueue* sRunner = nullptr;
};

}  // namespace platform
