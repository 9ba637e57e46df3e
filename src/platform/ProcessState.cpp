#include "platform/ProcessState.h"

#include <vector>

namespace platform {

namespace {
// A function-local list: the resets register during static initialisation, in any order of
// the files.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool ProcessState::OnReset(std::function<void()> pReset) {
  Resets().push_back(std::move(pReset));
  return true;
}

void ProcessState::ResetAll() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace platform
