# cmake --install into a prefix that is then moved: the installed binary, started from another
# folder, finds its resources beside itself and draws the same menu as the build tree's.
source "$(dirname "$0")/common.sh"

prefix="$(install_prefix prefix)"
moved="$scratch/moved"
mv "$prefix" "$moved"

for file in bin/idiom-hunt share/idiom-hunt/GameRes.json share/idiom-hunt/Scenes/Menu.json \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" share/doc/idiom-hunt/NOTICE \
    share/doc/idiom-hunt/copyright share/doc/idiom-hunt/changelog.gz share/man/man6/idiom-hunt.6.gz; do
  [ -f "$moved/$file" ] || fail "$file is not installed"
done
[ -x "$moved/bin/idiom-hunt" ] || fail "bin/idiom-hunt is not executable"
# man finds the manual page of a prefix whose bin folder is on the PATH.
if command -v man >/dev/null 2>&1; then
  page="$(env -u MANPATH PATH="$moved/bin:$PATH" man -w idiom-hunt 2>/dev/null || true)"
  [ "$page" = "$moved/share/man/man6/idiom-hunt.6.gz" ] || fail "man idiom-hunt finds ${page:-no page}, not the prefix's"
fi
[ "$(cd "$source_dir/assets" && find . -type f | wc -l)" -eq "$(cd "$moved/share/idiom-hunt" && find . -type f | wc -l)" ] ||
  fail "share/idiom-hunt does not hold every file of assets/"
for size in "${icon_sizes[@]}"; do
  icon="$moved/share/icons/hicolor/${size}x$size/apps/idiom-hunt.png"
  [ "$(png_size "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon in hicolor"
done

# The menu, from a folder that holds no resources, with no hint where they are.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
menu() {  # menu BINARY SHOT: 30 headless frames of the menu
  env -u IDIOM_HUNT_ASSETS_DIR "$1" --headless --frames 30 --screenshot "$2" --data-dir "$scratch/data-$(basename "$2")" \
    --verbose 2>"$2.log"
}
menu "$moved/bin/idiom-hunt" installed.png || fail "the installed binary failed: $(cat installed.png.log)"
grep -qxF "[debug] resources from $moved/share/idiom-hunt" installed.png.log ||
  fail "the installed binary did not take its own resources: $(grep resources installed.png.log)"
! grep -q '^\[error\]' installed.png.log || fail "the installed binary logged errors: $(grep '^\[error\]' installed.png.log)"
menu "$build/idiom-hunt" build-tree.png || fail "the build tree's binary failed: $(cat build-tree.png.log)"
grep -qxF "[debug] resources from $source_dir/assets" build-tree.png.log || fail "the build tree's binary left the source tree"
[ "$(png_size installed.png)" = "1080x1920" ] || fail "no menu screenshot from the installed binary"
# The installed resources are encoded for size, so the build tree's binary draws the same menu
# from them, not from its own.
IDIOM_HUNT_ASSETS_DIR="$moved/share/idiom-hunt" "$build/idiom-hunt" --headless --frames 30 --screenshot same.png \
  --data-dir "$scratch/data-same" 2>same.log || fail "the build tree's binary failed on the installed resources"
cmp -s installed.png same.png || fail "the installed binary's menu differs from the build tree's on the same resources"

# The variable still wins over the installed resources.
IDIOM_HUNT_ASSETS_DIR="$source_dir/assets" "$moved/bin/idiom-hunt" --headless --frames 1 --data-dir "$scratch/data-env" \
  --verbose 2>env.log || fail "the installed binary failed with IDIOM_HUNT_ASSETS_DIR: $(cat env.log)"
grep -qxF "[debug] resources from $source_dir/assets" env.log || fail "IDIOM_HUNT_ASSETS_DIR was not taken"
finish
