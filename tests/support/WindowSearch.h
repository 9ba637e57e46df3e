#pragma once
#include <string>

// Shell text that sets $w to the first window of process pPid, trying for up to twenty
// seconds. A search walks every window of the display, and xdotool dies of an X error when one
// of them goes away under it, as the windows a program makes and drops while it sets up its
// renderer do; so the search is repeated here rather than left to xdotool's own --sync.
inline std::string FindWindowOfPid(long pPid) {
  return "w=; for i in $(seq 200); do w=$(timeout 5 xdotool search --pid " + std::to_string(pPid) +
         " 2>/dev/null | head -n 1); [ -n \"$w\" ] && break; sleep 0.1; done; [ -n \"$w\" ]";
}
