#!/usr/bin/env bash
# Fuzzes the structure file reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from the shipped structure files. Any crash, sanitizer
# report, input slower than 10 s (a hang) or other fault stops it with the input saved in OUT.
#
#   fuzz-structure-file.sh [RUNS] [OUT]     RUNS inputs (default 20000), OUT a scratch folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20000}
out=${2:-$(mktemp -d /tmp/ksw-fuzz-XXXXXX)}
mkdir -p "$out/corpus"
cp "$root"/structures/*.json "$root"/structures/verification/*.json "$out/corpus/"
clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
        -I"$root" "$root/tests/fuzz/structure_file_fuzz.cpp" "$root/model/PlacedJson.cpp" \
        "$root/model/StructureFileReader.cpp" -o "$out/structure_file_fuzz"
cd "$out"
./structure_file_fuzz -runs="$runs" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
                      -artifact_prefix="$out/" corpus
echo "fuzz-structure-file: $runs inputs, no fault; corpus and binary in $out"
