#!/usr/bin/env bash
# Fails when the CMake configure of BUILD_DIR read a file that a fresh Debian 12 machine would not
# have after scripts/install-deps.sh: a file of a package that the script neither asks for nor
# pulls in by Depends (it installs without Recommends), or a file that no package owns.
#
#   check-deps.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check-deps.sh BUILD_DIR}" && pwd)
list=$build/CMakeFiles/Makefile.cmake
[ -f "$list" ] || { echo "check-deps: no $list: configure $build first" >&2; exit 2; }
# The project's own folders, as written and with symbolic links resolved.
own=()
for d in "$root" "$build"; do own+=(-e "^$d/" -e "^$(cd "$d" && pwd -P)/"); done

# Files outside the project that the configure read (absolute paths in the list of files the
# makefiles depend on; the relative ones are in the build folder).
mapfile -t files < <(sed -n '/^set(CMAKE_MAKEFILE_DEPENDS/,/^ *)/s/^ *"\(\/[^"]*\)"$/\1/p' "$list" |
                     grep -v "${own[@]}" | sort -u)
[ ${#files[@]} -gt 0 ] ||
  { echo "check-deps: $list names no file outside the project" >&2; exit 2; }

# "pkg[:arch][, pkg...]: path" for each owned file; diversion notes are not ownership.
owned=$(dpkg-query -S "${files[@]}" 2>/dev/null | grep -v '^diversion by ' || true)
declare -A ownerOf=() exampleOf=()
while IFS= read -r line; do
  path=${line##*: }
  for p in ${line%: *}; do
    p=${p%,}
    p=${p%%:*}
    ownerOf[$path]=$p
    exampleOf[$p]=${exampleOf[$p]:-$path}
  done
done <<<"$owned"

# Everything a fresh install gets: the packages asked for and their Depends, recursively.
mapfile -t wanted < <(bash "$root/scripts/install-deps.sh" --list)
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
                            --no-replaces --no-enhances "${wanted[@]}" 2>/dev/null |
          grep -v '^ ' | sed 's/:.*//' | sort -u) ||
  { echo "check-deps: apt-cache does not know every package of install-deps.sh" >&2; exit 2; }

fail=0
for f in "${files[@]}"; do
  [ -n "${ownerOf[$f]:-}" ] ||
    { echo "check-deps: $f belongs to no Debian package (installed by hand?)"; fail=1; }
done
for p in $(printf '%s\n' "${!exampleOf[@]}" | sort); do
  grep -qx -- "$p" <<<"$closure" ||
    { echo "check-deps: the configure read ${exampleOf[$p]} of $p," \
           "which scripts/install-deps.sh does not install"; fail=1; }
done
[ $fail -eq 0 ] && echo "check-deps: all ${#exampleOf[@]} packages whose files the configure read" \
                        "come with scripts/install-deps.sh"
exit $fail
