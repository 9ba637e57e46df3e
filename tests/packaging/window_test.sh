# The installed game's window, under X: its title in every title property, its icon at several
# sizes, and the class the launcher entry expects.
source "$(dirname "$0")/common.sh"
[ -n "${DISPLAY:-}" ] || { echo "skipped: no display; run under Xvfb"; exit 77; }
need xprop xdotool

prefix="$(install_prefix prefix)"
cd "$scratch"
SDL_AUDIODRIVER=dummy "$prefix/bin/idiom-hunt" --window-scale 0.3 --frames 100000 --data-dir "$scratch/data" \
  2>"$scratch/game.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
window=
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$scratch/game.log"; fail "the game showed no window"; finish; }
property() { LC_ALL=C.UTF-8 xprop -id "$window" "$1" | head -n 1; }
# The icon is set once the game has read its resources, a moment after the window shows.
for _ in $(seq 100); do
  property _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL)' && break
  sleep 0.1
done
for expected in 'WM_NAME(COMPOUND_TEXT) = "成语寻宝"' '_NET_WM_NAME(UTF8_STRING) = "成语寻宝"' \
    'WM_ICON_NAME(COMPOUND_TEXT) = "成语寻宝"' '_NET_WM_ICON_NAME(UTF8_STRING) = "成语寻宝"'; do
  name="${expected%%(*}"
  [ "$(property "$name")" = "$expected" ] || fail "$name is $(property "$name"), not $expected"
done
class="$(desktop_value "$prefix/share/applications/$app_id.desktop" StartupWMClass)"
[ "$(property WM_CLASS)" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] ||
  fail "WM_CLASS is $(property WM_CLASS), not the entry's StartupWMClass $class"
icons="$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (128 x 128) " ] ||
  fail "_NET_WM_ICON holds ${icons:-nothing}"

kill -TERM "$pid"
wait "$pid" || fail "the game did not end cleanly: $(cat "$scratch/game.log")"
finish
