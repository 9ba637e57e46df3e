# The Debian package installed on this machine with apt, the game started by its launcher
# entry's command as a normal user, with and without /usr/games on the PATH, then removed with
# nothing of it left. It changes the system, so only CI runs it (as root, on a machine of its
# own): tests/packaging/system_install_test.sh BUILD_DIR SOURCE_DIR VERSION
source "$(dirname "$0")/common.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: installs a package, so it runs as root only"; exit 77; }
if dpkg-query -W -f='${Status}' idiom-hunt 2>/dev/null | grep -q 'install ok installed'; then
  echo "skipped: idiom-hunt is already installed here and is left as it is"
  exit 77
fi

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; finish; }
deb="$scratch/out/idiom-hunt_${version}_$(dpkg --print-architecture).deb"
chmod -R a+rX "$scratch"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; fail "apt could not install the package"; finish; }

entry=/usr/share/applications/com.zeb.idiomhunt.desktop
command="$(desktop_value "$entry" Exec)"
player=nobody
home="$scratch/home"
mkdir -p "$home" && chown "$player" "$home"
for path in /usr/bin:/bin /usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games; do
  # The launcher runs its command as it stands, with the desktop's PATH, in the player's home.
  if ! (cd / && runuser -u "$player" -- env -i HOME="$home" PATH="$path" SDL_AUDIODRIVER=dummy \
        $command --headless --frames 30 >"$scratch/run.log" 2>&1); then
    fail "the launcher's $command did not start the game with PATH=$path: $(cat "$scratch/run.log")"
  fi
done
[ -f "$home/.local/share/idiom-hunt/prefs.sqlite3" ] || fail "the game kept no store in the player's home"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q --purge idiom-hunt >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; fail "apt could not remove the package"; }
for left in /usr/games/idiom-hunt /usr/share/idiom-hunt "$entry" /usr/share/doc/idiom-hunt \
    /usr/share/metainfo/com.zeb.idiomhunt.metainfo.xml /usr/share/man/man6/idiom-hunt.6.gz; do
  [ ! -e "$left" ] || fail "$left is left after the package's removal"
done
finish
