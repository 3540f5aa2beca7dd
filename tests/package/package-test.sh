#!/usr/bin/env bash
# The installation and the Debian package of BUILD_DIR (built whole): `cmake --install` into a
# scratch prefix gives the files a user's system needs and programs that run from there; the
# package CPack makes holds the same files under /usr and names its dependencies.
#
#   package-test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$(cd "${1:?usage: package-test.sh SOURCE_DIR BUILD_DIR}" && pwd)
build=$(cd "${2:?usage: package-test.sh SOURCE_DIR BUILD_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
say() { echo "package-test: $*"; fail=1; }

# What an installation holds, relative to its prefix.
expected=(bin/KSW_G bin/ksw-cli share/applications/ksw_g.desktop
          share/icons/hicolor/scalable/apps/ksw_g.svg share/man/man1/ksw-cli.1
          share/doc/ksw-g/README.md)
sizes=(16 24 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/ksw_g.png"); done
for f in "$source"/docs/*; do expected+=("share/doc/ksw-g/docs/${f##*/}"); done
if [ -d "$source/structures" ]; then
  while IFS= read -r f; do expected+=("share/doc/ksw-g/examples/structures/${f#"$source"/structures/}")
  done < <(find "$source/structures" -type f)
fi
want=$(printf '%s\n' "${expected[@]}" | sort)

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
got=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$got" = "$want" ] || say "cmake --install gives"$'\n'"$(diff <(echo "$want") <(echo "$got"))"

# The installed programs run from the prefix; --help and --version open no window.
version=$(sed -n 's/^project(KSW_G VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
pattern="^%s $version \\(commit ([0-9a-f]{12}(-modified)?|unknown)\\)\$"
for program in ksw-cli KSW_G; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version) ||
    say "$program --version fails"
  # shellcheck disable=SC2059
  grep -Eq "$(printf "$pattern" "$program")" <<<"$out" || say "$program --version prints '$out'"
done
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/KSW_G" --help) || say "KSW_G --help fails"
for option in --defaults --version --help; do
  grep -q -- "$option" <<<"$help" || say "KSW_G --help does not name $option"
done
grep -q '^\.TH KSW-CLI "1"' "$prefix/share/man/man1/ksw-cli.1" || say "the manual page has no title"
grep -q 'FROM:TO:N' "$prefix/share/man/man1/ksw-cli.1" || say "the manual page lacks the options"

# The desktop entry starts the installed program with the installed icon.
desktop=$prefix/share/applications/ksw_g.desktop
grep -qx 'Exec=KSW_G' "$desktop" || say "the desktop entry does not start KSW_G"
grep -qx 'Icon=ksw_g' "$desktop" || say "the desktop entry names another icon"
# Each PNG is as large as its folder says (the width and height of its IHDR chunk).
for s in "${sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${s}x${s}/apps/ksw_g.png
  [ -f "$png" ] || continue
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
                  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$s $s" ] || say "the ${s}x${s} icon is ${w}x${h}"
done

# The package: the same files under /usr, its libraries' packages named as dependencies.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null 2>&1) || say "cpack -G DEB fails"
deb=$(find "$scratch/deb" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || { say "no package made"; exit 1; }
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort)
[ "$contents" = "$want" ] || say "the package holds"$'\n'"$(diff <(echo "$want") <(echo "$contents"))"
[ "$(dpkg-deb -f "$deb" Package)" = ksw-g ] || say "the package is not named ksw-g"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || say "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
named=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6svg6; do
  grep -qxF "$library" <<<"$named" || say "Depends does not name $library: $depends"
done

[ $fail -eq 0 ] && echo "package-test: the installation and the package hold the ${#expected[@]} files"
exit $fail
