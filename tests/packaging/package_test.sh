# The Debian package CPack makes: its name, its files, dependencies that cover every library the
# binary loads, a launcher entry and AppStream file that the freedesktop validators accept, a
# manual page, changelog and copyright of its version, and no error or warning from lintian.
source "$(dirname "$0")/common.sh"
need dpkg-deb dpkg-shlibdeps dpkg-parsechangelog desktop-file-validate appstreamcli readelf ldd man

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; finish; }
deb="$scratch/out/idiom-hunt_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$scratch/out"; fail "no $(basename "$deb")"; finish; }

[ "$(dpkg-deb -f "$deb" Package)" = idiom-hunt ] || fail "the package is not named idiom-hunt"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
# Its resources are the encoded ones (Ogg sounds, quantised sprites), so it stays small; a
# sanitized checking build's binary alone is larger, and such a build is never shipped.
if ! grep -qx 'IDIOM_HUNT_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  [ "$(stat -c %s "$deb")" -le 4000000 ] || fail "the package is $(stat -c %s "$deb") bytes, more than 4 MB"
fi

# Every library the binary needs comes from a package it depends on; the fonts too.
depends="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')"
dpkg-deb -x "$deb" "$scratch/root"
binary="$scratch/root/usr/games/idiom-hunt"
for library in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path="$(ldd "$binary" | awk -v lib="$library" '$1 == lib { print $3 }')"
  owner="$( (dpkg -S "$path" || dpkg -S "$(realpath "$path")") 2>/dev/null | head -n 1 | cut -d: -f1)"
  [ -n "$owner" ] || { fail "no installed package has $library ($path)"; continue; }
  grep -qxF "$owner" <<<"$depends" || fail "$library comes from $owner, which the package does not depend on"
done
grep -qxF fonts-noto-cjk <<<"$depends" || fail "the package does not depend on fonts-noto-cjk"

# The files: all under /usr, the game's resources whole, the entry, icons, metadata and notice.
files="$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|')"
outside="$(grep -v '^/usr/' <<<"$files" | grep -vx '/' || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
for file in /usr/games/idiom-hunt /usr/share/idiom-hunt/GameRes.json "/usr/share/applications/$app_id.desktop" \
    "/usr/share/metainfo/$app_id.metainfo.xml" /usr/share/doc/idiom-hunt/NOTICE /usr/share/doc/idiom-hunt/copyright \
    /usr/share/doc/idiom-hunt/changelog.gz /usr/share/man/man6/idiom-hunt.6.gz \
    $(printf '/usr/share/icons/hicolor/%sx%s/apps/idiom-hunt.png ' $(for s in "${icon_sizes[@]}"; do echo "$s $s"; done)); do
  grep -qxF "$file" <<<"$files" || fail "$file is not in the package"
done
[ "$(cd "$source_dir/assets" && find . -type f | wc -l)" -eq "$(grep -c '^/usr/share/idiom-hunt/.*[^/]$' <<<"$files")" ] ||
  fail "/usr/share/idiom-hunt does not hold every file of assets/"
! grep -q '^/usr/bin/' <<<"$files" || fail "the package has files in /usr/bin, not /usr/games"

entry="$scratch/root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the launcher entry"
[ "$(desktop_value "$entry" Exec)" = /usr/games/idiom-hunt ] || fail "the entry does not start /usr/games/idiom-hunt"
[ "$(desktop_value "$entry" Icon)" = idiom-hunt ] || fail "the entry's icon is not idiom-hunt"
[ "$(desktop_value "$entry" StartupWMClass)" = idiom-hunt ] || fail "the entry's StartupWMClass is not idiom-hunt"
grep -qx 'Categories=Game;LogicGame;' "$entry" || fail "the entry is not in Game;LogicGame;"
for key in 'Name=Idiom Hunt' 'Name[zh_CN]=成语寻宝' 'Name[zh_TW]=成語尋寶' 'Name[zh_HK]=成語尋寶'; do
  grep -qxF "$key" "$entry" || fail "the entry has no $key"
done
appstreamcli validate --pedantic --no-net "$scratch/root/usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; fail "appstreamcli rejects the metainfo file"; }
grep -qF "<release version=\"$version\"" "$scratch/root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo file does not name release $version"

# The launcher's command is the packaged binary's full path, so it starts wherever /usr/games is
# not on the PATH; the game, started from another folder, finds its resources from /usr/games.
command="$(desktop_value "$entry" Exec)"
[ "$scratch/root$command" = "$binary" ] || fail "the entry's $command is not the packaged binary"
mkdir -p "$scratch/elsewhere" && cd "$scratch/elsewhere"
env -u IDIOM_HUNT_ASSETS_DIR "$binary" --headless --frames 5 --data-dir "$scratch/data" --verbose 2>game.log ||
  fail "the packaged binary failed: $(cat game.log)"
grep -qxF "[debug] resources from $scratch/root/usr/share/idiom-hunt" game.log ||
  fail "the packaged binary did not take /usr/share/idiom-hunt: $(grep resources game.log)"

# The manual page renders without a warning; it and the changelog name the package's version,
# and their gzip headers carry no time (the package stays reproducible).
page="$scratch/root/usr/share/man/man6/idiom-hunt.6.gz"
warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "man warns of the manual page: $warnings"
zcat "$page" | grep -q "^\.TH IDIOM-HUNT 6 [^ ]* \"idiom-hunt $version\"" || fail "the manual page is not of version $version"
changelog="$scratch/root/usr/share/doc/idiom-hunt/changelog.gz"
zcat "$changelog" >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not of version $version"
for gz in "$page" "$changelog"; do
  [ "$(od -An -tu1 -j3 -N5 "$gz" | tr -s ' ')" = " 0 0 0 0 0" ] || fail "$(basename "$gz") has a name or time in its header"
done

# Every licence the copyright file names has its text or a pointer to it, and every third-party
# work credited in NOTICE is credited there too.
copyright="$scratch/root/usr/share/doc/idiom-hunt/copyright"
head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
missing="$(awk '
  /^$/ { files = 0 }
  /^Files:/ { files = 1 }
  files && /^ / && last ~ /^License: [^ ]+$/ { given[substr(last, 10)] = 1 }
  /^License: / { if (!files) given[substr($0, 10)] = 1
                 else for (i = split(substr($0, 10), names, / and | or /); i > 0; i--) used[names[i]] = 1 }
  { last = $0 }
  END { for (name in used) if (!(name in given)) print name }' "$copyright")"
[ -z "$missing" ] || fail "the copyright file names licences without their text: $missing"
for work in SDL2 'OpenAL Soft' nlohmann/json CLI11 stb_vorbis SQLite 'Noto Sans CJK' Lato cnchar-idiom jieba OpenCC Unihan pinyin-pro @pinyin-pro/data; do
  grep -qF "$work" "$copyright" || fail "the copyright file does not credit $work"
done

if command -v lintian >/dev/null 2>&1; then
  lintian_check "$deb"
else
  echo "lintian is not installed: its check is skipped"
fi
finish
