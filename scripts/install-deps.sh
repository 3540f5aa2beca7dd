#!/usr/bin/env bash
# Installs, on Debian 12 as root, whatever of the build and test dependencies is missing (help2man:
# ksw-cli's manual page; dpkg-dev and file: the Debian package's dependencies, read by CPack;
# qt6-tools-dev and qt6-l10n-tools: the windows' English translation, built by lrelease;
# valgrind: for bench/instructions-per-call.sh; clang and its libFuzzer: for
# scripts/fuzz-structure-file.sh; python3-dev and pybind11-dev: the Python module,
# NumPy for its arrays, pytest and Dask for its tests).
#
#   install-deps.sh           install what is missing
#   install-deps.sh --list    print the packages it asks for, one a line, and change nothing
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev
          qt6-tools-dev qt6-l10n-tools
          nlohmann-json3-dev libcli11-dev help2man dpkg-dev file
          python3-dev pybind11-dev python3-numpy python3-pytest python3-dask python3-distributed
          libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth fonts-liberation valgrind clang libclang-rt-14-dev)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
