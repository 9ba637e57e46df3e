# The installed game's window, under X: its title in the game's language in every title
# property, its icon at several sizes, and the class the launcher entry expects.
source "$(dirname "$0")/common.sh"
[ -n "${DISPLAY:-}" ] || { echo "skipped: no display; run under Xvfb"; exit 77; }
need xprop xdotool

prefix="$(install_prefix prefix)"
cd "$scratch"
# Starts the installed game in a language and sets window to its window's id.
start_game() {
  SDL_AUDIODRIVER=dummy "$prefix/bin/idiom-hunt" --lang "$1" --window-scale 0.3 --frames 100000 \
    --data-dir "$scratch/data" 2>"$scratch/game.log" &
  pid=$!
  window=
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$scratch/game.log"; fail "the game showed no window"; finish; }
}
stop_game() {
  kill -TERM "$pid"
  wait "$pid" || fail "the game did not end cleanly: $(cat "$scratch/game.log")"
}
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
property() { LC_ALL=C.UTF-8 xprop -id "$window" "$1" | head -n 1; }

# The title is the game's name in the game's language, in every title property (X keeps an
# ASCII title as STRING, any other as COMPOUND_TEXT). SDL writes them one after another as the
# window maps, so a moment may show a half-set title.
titled() {
  local name
  for name in WM_NAME _NET_WM_NAME WM_ICON_NAME _NET_WM_ICON_NAME; do
    [[ "$(property "$name")" =~ ^$name\((COMPOUND_TEXT|STRING|UTF8_STRING)\)\ =\ \"(.*)\"$ ]] &&
      [ "${BASH_REMATCH[2]}" = "$1" ] || return 1
  done
}
for language_title in ChineseSimplified:成语寻宝 ChineseTraditional:成語尋寶 English:'Idiom Hunt'; do
  start_game "${language_title%%:*}"
  title="${language_title#*:}"
  for _ in $(seq 50); do
    titled "$title" && break
    sleep 0.1
  done
  titled "$title" || fail "the window's title is not \"$title\": $(xprop -id "$window" WM_NAME _NET_WM_NAME)"
  [ "$title" = 'Idiom Hunt' ] || stop_game
done
# The icon is set once the game has read its resources, a moment after the window shows.
for _ in $(seq 100); do
  property _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL)' && break
  sleep 0.1
done
class="$(desktop_value "$prefix/share/applications/$app_id.desktop" StartupWMClass)"
[ "$(property WM_CLASS)" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] ||
  fail "WM_CLASS is $(property WM_CLASS), not the entry's StartupWMClass $class"
icons="$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (128 x 128) " ] ||
  fail "_NET_WM_ICON holds ${icons:-nothing}"
stop_game
finish
