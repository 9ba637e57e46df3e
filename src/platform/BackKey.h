#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The back key (the desktop's Escape, a phone's back key, the browser's back gesture) goes to
// the screen on top. A screen that answers it holds a BackKey::Handler while it exists; each
// press is offered to the newest handler first, and goes down the line to older ones only
// while a handler declines it (returns false, as a panel that is hidden does). The engine
// offers a press once, in the frame the key goes down, before the frame's updates.
class BackKey {
 public:
  using Action = std::function<bool()>;

  // Holds its place in the line for as long as it lives; an empty one holds none.
  class Handler {
   public:
    Handler() = default;
    // pName names the screen, for tests and the state dump ("book", "pause", ...).
    Handler(std::string pName, Action pAction);
    ~Handler() { Release(); }
    Handler(Handler&& pOther) noexcept : mId(pOther.mId) { pOther.mId = 0; }
    Handler& operator=(Handler&& pOther) noexcept;
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
    void Release();

   private:
    int mId = 0;
  };

  // Offers one press to the handlers; true when one took it.
  static bool Press();
  static int HandlerCount() { return static_cast<int>(sHandlers.size()); }
  // The name of the newest handler, the first a press goes to; empty when there is none.
  static std::string Top();
  static void Reset();

 private:
  struct Entry {
    int mId;
    std::string mName;
    Action mAction;
  };
  static inline std::vector<Entry> sHandlers;
  static inline int sNextId = 0;
};

}  // namespace platform
