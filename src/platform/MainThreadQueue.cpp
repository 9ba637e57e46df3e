/*
 * Collects callbacks in two static lists under one mutex and runs them from the runner's OnUpdate.
 * Post fills the list for the next update, PostAfter the one with due times; OnUpdate moves what
 * is ready into a local vector and calls it unlocked. The lists do not depend on the runner, so
 * actions posted before EnsureRunner wait for it.
 */
#include "platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace platform {

namespace {
struct Delayed {
  double mDue;  // on the real-time clock
  std::function<void()> mAction;
};

std::mutex sMutex;
std::vector<std::function<void()>> sPosted;
std::vector<Delayed> sDelayed;
}  // namespace

void MainThreadQueue::Post(std::function<void()> pAction) {
  std::lock_guard lock(sMutex);
  sPosted.push_back(std::move(pAction));
}

void MainThreadQueue::PostAfter(float pRealSeconds, std::function<void()> pAction) {
  std::lock_guard lock(sMutex);
  sDelayed.push_back({Time::GetRealTime() + pRealSeconds, std::move(pAction)});
}

void MainThreadQueue::EnsureRunner() {
  Engine* engine = Engine::Current();
  if (sRunner || !engine) return;
  Object* object = engine->CreateObject("MainThreadQueue");
  engine->DontDestroyOnLoad(object);
  sRunner = object->AddComponent<MainThreadQueue>();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(sMutex);
  sPosted.clear();
  sDelayed.clear();
}

bool MainThreadQueue::WantsFrames() const {
  std::lock_guard lock(sMutex);
  return !sPosted.empty() || !sDelayed.empty();
}

void MainThreadQueue::OnUpdate() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(sMutex);
    // The swap leaves sPosted empty, so posted actions run ahead of delayed ones and new posts
    // wait for the next update.
    due.swap(sPosted);
    double now = Time::GetRealTime();
    // Keep the posting order among the delayed actions that fall due together.
    for (auto it = sDelayed.begin(); it != sDelayed.end();) {
      // The margin absorbs rounding: an action due at 12.0 already runs at 11.9999999995.
      if (it->mDue <= now + 1e-9) {
        due.push_back(std::move(it->mAction));
        it = sDelayed.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Outside the lock: an action may post more, or destroy what posted it.
  for (auto& action : due) action();
}

void MainThreadQueue::OnDestroy() {
  if (sRunner == this) sRunner = nullptr;
}

}  // namespace platform
