#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

namespace platform {

using RoutineId = std::uint64_t;

// A timed routine written as a C++20 coroutine:
//   Routine GameLayer::ShowGameTip() { co_await WaitForSeconds(1.0f); ... }
// The routine runs at once up to its first wait; the engine resumes it between frames.
class Routine {
 public:
  struct promise_type {
    enum class WaitKind { kNone, kGameSeconds, kRealSeconds, kFrames };
    WaitKind mWaitKind = WaitKind::kNone;
    float mRemaining = 0.0f;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle pHandle) : mHandle(pHandle) {}
  Routine(Routine&& p) noexcept : mHandle(p.mHandle) { p.mHandle = {}; }
  Routine& operator=(Routine&& p) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() { Handle h = mHandle; mHandle = {}; return h; }

 private:
  Handle mHandle;
};

namespace detail {
struct WaitAwaiter {
  Routine::promise_type::WaitKind mKind;
  float mAmount;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle pHandle) const noexcept {
    pHandle.promise().mWaitKind = mKind;
    pHandle.promise().mRemaining = mAmount;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits pSeconds of game time (stopped by time scale 0).
inline detail::WaitAwaiter WaitForSeconds(float pSeconds) {
  return {Routine::promise_type::WaitKind::kGameSeconds, pSeconds};
}
// Waits pSeconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForRealSeconds(float pSeconds) {
  return {Routine::promise_type::WaitKind::kRealSeconds, pSeconds};
}
// Waits until the next frame's routine step.
inline detail::WaitAwaiter WaitForNextFrame() { return {Routine::promise_type::WaitKind::kFrames, 1.0f}; }

}  // namespace platform
