#include "platform/BackKey.h"

#include <algorithm>
#include <utility>

#include "platform/ProcessState.h"

namespace platform {

namespace {
// A new game in the same process starts with nobody waiting for the key.
const bool kResets = ProcessState::OnReset([] { BackKey::Reset(); });
}  // namespace

void BackKey::Reset() { sHandlers.clear(); }

BackKey::Handler::Handler(std::string pName, Action pAction) : mId(++sNextId) {
  sHandlers.push_back({mId, std::move(pName), std::move(pAction)});
}

std::string BackKey::Top() { return sHandlers.empty() ? std::string() : sHandlers.back().mName; }

BackKey::Handler& BackKey::Handler::operator=(Handler&& pOther) noexcept {
  if (this != &pOther) {
    Release();
    mId = std::exchange(pOther.mId, 0);
  }
  return *this;
}

void BackKey::Handler::Release() {
  if (mId == 0) return;
  std::erase_if(sHandlers, [id = mId](const Entry& pEntry) { return pEntry.mId == id; });
  mId = 0;
}

bool BackKey::Press() {
  // A handler may add or release handlers while it runs: walk a copy, newest first, and skip
  // the ones released meanwhile.
  std::vector<Entry> line = sHandlers;
  for (auto it = line.rbegin(); it != line.rend(); ++it) {
    bool held = std::any_of(sHandlers.begin(), sHandlers.end(), [&](const Entry& pEntry) { return pEntry.mId == it->mId; });
    if (held && it->mAction && it->mAction()) return true;
  }
  return false;
}

}  // namespace platform
