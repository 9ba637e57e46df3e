# The Debian package CPack makes: its name, its files, dependencies that cover every library the
# binary loads, and a launcher entry and AppStream file that the freedesktop validators accept.
source "$(dirname "$0")/common.sh"
need dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli readelf ldd

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; finish; }
deb="$scratch/out/idiom-hunt_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$scratch/out"; fail "no $(basename "$deb")"; finish; }

[ "$(dpkg-deb -f "$deb" Package)" = idiom-hunt ] || fail "the package is not named idiom-hunt"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

# Every library the binary needs comes from a package it depends on; the fonts too.
depends="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')"
dpkg-deb -x "$deb" "$scratch/root"
binary="$scratch/root/usr/bin/idiom-hunt"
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
for file in /usr/bin/idiom-hunt /usr/share/idiom-hunt/GameRes.json "/usr/share/applications/$app_id.desktop" \
    "/usr/share/metainfo/$app_id.metainfo.xml" /usr/share/doc/idiom-hunt/NOTICE /usr/share/doc/idiom-hunt/copyright \
    $(printf '/usr/share/icons/hicolor/%sx%s/apps/idiom-hunt.png ' $(for s in "${icon_sizes[@]}"; do echo "$s $s"; done)); do
  grep -qxF "$file" <<<"$files" || fail "$file is not in the package"
done
[ "$(cd "$source_dir/assets" && find . -type f | wc -l)" -eq "$(grep -c '^/usr/share/idiom-hunt/.*[^/]$' <<<"$files")" ] ||
  fail "/usr/share/idiom-hunt does not hold every file of assets/"

entry="$scratch/root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the launcher entry"
[ "$(desktop_value "$entry" Exec)" = idiom-hunt ] || fail "the entry does not start idiom-hunt"
[ "$(desktop_value "$entry" Icon)" = idiom-hunt ] || fail "the entry's icon is not idiom-hunt"
[ "$(desktop_value "$entry" StartupWMClass)" = idiom-hunt ] || fail "the entry's StartupWMClass is not idiom-hunt"
grep -qx 'Categories=Game;LogicGame;' "$entry" || fail "the entry is not in Game;LogicGame;"
for key in 'Name[zh_CN]=成语寻宝' 'Name[zh_TW]=成語尋寶' 'Name[en]=Idiom Hunt'; do
  grep -qxF "$key" "$entry" || fail "the entry has no $key"
done
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; fail "appstreamcli rejects the metainfo file"; }
grep -qF "<release version=\"$version\"" "$scratch/root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo file does not name release $version"
finish
