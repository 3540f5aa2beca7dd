#!/usr/bin/env bash
# scripts/check-deps.sh against configures that read known files, in a copy of the project whose
# dependency script asks for cmake alone: a file of cmake-data (a Depends of cmake) passes; one of
# qt6-base-dev, or one no package owns, fails and is named.
#
#   check-deps-test.sh PROJECT_ROOT
set -uo pipefail
root=$1
tree=$(mktemp -d) stray=$(mktemp)
trap 'rm -rf "$tree" "$stray"' EXIT
mkdir -p "$tree/scripts" "$tree/build/CMakeFiles"
cp "$root/scripts/check-deps.sh" "$tree/scripts/"
printf '#!/usr/bin/env bash\n[ "$1" = --list ] && echo cmake\n' >"$tree/scripts/install-deps.sh"

cmakeModule=$(dpkg-query -L cmake-data | grep -m1 '/Modules/.*\.cmake$')
qtConfig=$(dpkg-query -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config\.cmake$')

fail=0
# configure FILE... / expected exit / text the output must hold
check() {
  local want=$1 text=$2 out rc; shift 2
  { echo 'set(CMAKE_MAKEFILE_DEPENDS'; echo '  "CMakeCache.txt"'
    for f in "$@" "$tree/CMakeLists.txt"; do echo "  \"$f\""; done; echo '  )'; } \
    >"$tree/build/CMakeFiles/Makefile.cmake"
  out=$(bash "$tree/scripts/check-deps.sh" "$tree/build" 2>&1); rc=$?
  if [ $rc -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "reading $*: expected exit $want and \"$text\", got exit $rc:"; echo "$out"; fail=1
  fi
}
check 0 "all 1 packages" "$cmakeModule"
check 1 "$qtConfig of qt6-base-dev" "$cmakeModule" "$qtConfig"
check 1 "$stray belongs to no Debian package" "$cmakeModule" "$stray"
[ $fail -eq 0 ] && echo "check-deps: every case as expected"
exit $fail
