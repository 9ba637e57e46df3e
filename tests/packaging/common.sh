# Shared by the packaging checks: arguments, a scratch folder removed at exit, failures.
# Usage in a check: source common.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build="$1"
source_dir="$2"
version="$3"
app_id=com.zeb.idiomhunt
icon_sizes=(16 24 32 48 64 128 192 256 512)
scratch="$(mktemp -d "${TMPDIR:-/tmp}/idiom-hunt-packaging.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the check, failing when any fail was called.
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
}

# Ends the check as skipped (CTest's SKIP_RETURN_CODE) when a command is missing.
need() {
  for command in "$@"; do
    command -v "$command" >/dev/null 2>&1 || { echo "skipped: $command is not installed (scripts/setup)"; exit 77; }
  done
}

# Width x height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

# A line of a .desktop file's main group: desktop_value FILE KEY
desktop_value() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

# Installs the build into a fresh prefix and prints the prefix.
install_prefix() {
  cmake --install "$build" --prefix "$scratch/$1" >/dev/null
  echo "$scratch/$1"
}

# Lintian's verdict on a package, pedantic: fails on an error, a warning or a pedantic note, and
# when lintian did not check the package at all. It exits 1 when it finds errors and 2 or more
# when it cannot check; informational notes (I:, N:) pass.
lintian_check() {  # DEB
  local log="$scratch/lintian.log" status=0
  lintian --allow-root --pedantic "$1" >"$log" 2>&1 || status=$?
  if [ "$status" -gt 1 ] || { [ "$status" -eq 1 ] && ! grep -q '^E:' "$log"; }; then
    fail "lintian did not check the package (exit $status): $(tail -n 3 "$log")"
  elif grep -q '^[EWP]:' "$log"; then
    fail "lintian: $(grep '^[EWP]:' "$log")"
  fi
}
