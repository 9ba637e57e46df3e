# The package test's reading of lintian, with stand-ins for lintian that answer as it can: a
# package checked clean or with notes passes; errors, warnings, pedantic notes, and a lintian
# that could not check the package (exit 2 and more, or 1 without an error) fail.
source "$(dirname "$0")/common.sh"
verdict() {  # EXIT_CODE OUTPUT: prints pass or fail
  mkdir -p "$scratch/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "%s"\nexit %s\n' "$2" "$1" >"$scratch/bin/lintian"
  chmod +x "$scratch/bin/lintian"
  local before=$failures
  PATH="$scratch/bin:$PATH" lintian_check "$scratch/idiom-hunt.deb" 2>/dev/null
  [ "$failures" -eq "$before" ] && echo pass || echo fail
  failures=$before
}
expect() {  # WANTED EXIT_CODE OUTPUT
  local got
  got=$(verdict "$2" "$3")
  [ "$got" = "$1" ] || fail "lintian exiting $2 with \"$3\": the package test says $got, not $1"
}
expect pass 0 ""
expect pass 0 "N: idiom-hunt: a note"
expect fail 0 "W: idiom-hunt: a warning"
expect fail 0 "P: idiom-hunt: a pedantic note"
expect fail 1 "E: idiom-hunt: an error"
expect fail 2 "lintian: cannot open the package"
expect fail 1 "Can't locate Lintian/Something.pm in @INC"
expect fail 137 ""
finish
