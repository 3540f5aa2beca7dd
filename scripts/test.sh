#!/usr/bin/env bash
# Installs what is missing and checks that it is all the configure reads, then runs every test
# twice: in the Release build, made whole (the programs, the benchmarks, the Python module, the
# package's files), and in the checking build, which makes only what its tests run, with every
# assert live under AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the
# test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
bash scripts/check-deps.sh build
cmake --build build -j"$(nproc)"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
cmake -S . -B build-checked -DCMAKE_BUILD_TYPE=Debug -DKSW_SANITIZE=ON >/dev/null
cmake --build build-checked -j"$(nproc)"
cd build-checked && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
