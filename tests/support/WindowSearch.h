#pragma once
#include <cstdlib>
#include <string>

// Window tests run wherever there is a display (Xvfb in CI) and are skipped only where there is
// none: under a display, a window that does not open is a fault of the window's code and fails.
inline bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}
inline constexpr const char* kNoDisplay = "no display; run under Xvfb to open the window";

// Shell text that sets $w to the first shown window of process pPid, trying for up to twenty
// seconds. A program may make and drop windows while it sets up its renderer, and xdotool dies
// of an X error when a window goes away under its search; so the search is repeated here rather
// than left to xdotool's own --sync, and a window counts only once it is shown and still there a
// moment later.
inline std::string FindWindowOfPid(long pPid) {
  return "w=; for i in $(seq 200); do w=$(timeout 5 xdotool search --onlyvisible --pid " + std::to_string(pPid) +
         " 2>/dev/null | head -n 1); if [ -n \"$w\" ]; then sleep 0.1;"
         " timeout 5 xdotool getwindowgeometry \"$w\" >/dev/null 2>&1 && break; w=; fi; sleep 0.1; done;"
         " [ -n \"$w\" ]";
}
