/*
 * Gives a coroutine frame one owner: move assignment destroys the old frame and empties the
 * source.
 */
#include "platform/Routine.h"

namespace platform {

Routine& Routine::operator=(Routine&& p) noexcept {
  if (this != &p) {
    if (mHandle) mHandle.destroy();
    mHandle = p.mHandle;
    p.mHandle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (mHandle) mHandle.destroy();
}

}  // namespace platform
