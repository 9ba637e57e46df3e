#!/usr/bin/env bash
# The in-process window tests, run under a display that nobody serves, so that no window can
# open: every one of them must fail. Skipping is only for a run without any display, or a
# broken window would pass unseen as a missing display.
# Usage: window_tests_fail.sh PLATFORM_TESTS GAME_TESTS
set -u
if ! command -v xdotool >/dev/null 2>&1; then
  echo "xdotool is not installed: the mouse tests would skip before they open a window"
  exit 77
fi
# A display over TCP on this machine where nothing listens: the connection is refused at once.
# (A local display number may be served by an Xvfb the file system does not show.)
display=
for n in $(seq 4200 4299); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + n))") 2>/dev/null; then display="127.0.0.1:$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number to use"; exit 1; }

status=0
check() {  # BINARY FILTER
  local out
  out=$(DISPLAY=$display SDL_AUDIODRIVER=dummy "$1" --gtest_filter="$2" 2>&1)
  local ran failed
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' <<<"$out")
  failed=$(grep -c '^\[  FAILED  \] .*(' <<<"$out")
  echo "$2: $ran ran, $failed failed"
  if [ -z "$ran" ] || [ "$ran" -eq 0 ] || [ "$failed" -ne "$ran" ]; then
    echo "$out" | grep -E '^\[ *(OK|SKIPPED|FAILED) *\]'
    status=1
  fi
}
check "$1" 'DesktopWindowTest.*'
check "$2" 'StillFrameWindowTest.*:SelectionWindowTest.*'
exit $status
