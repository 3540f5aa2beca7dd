#!/usr/bin/env bash
# Instructions per call of one function, counted by callgrind while a benchmark runs: callgrind
# collects only inside FUNCTION, and the total is divided by the calls it recorded. The first,
# allocating call is among them, so the figure is close to the steady state.
#
#   instructions-per-call.sh BENCHMARK FILTER FUNCTION
#   instructions-per-call.sh build/bench/variant_runs_bench 'BM_VariantRun/6' 'VariantRuns::Run(Variant)'
set -euo pipefail
bench=$1 filter=$2 function=$3
out=$(mktemp) log=$(mktemp)
trap 'rm -f "$out" "$log"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$function" \
  "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.2 >/dev/null 2>"$log"
total=$(grep -o 'Collected : [0-9]*' "$log" | grep -o '[0-9]*$')
# callgrind names a function once, as "fn=(id) name" or "cfn=(id) name", and then by its id.
id=$(grep -F " $function" "$out" | grep -E '^c?fn=\([0-9]+\) ' | head -1 | grep -oE '\([0-9]+\)')
calls=$(awk -v callee="cfn=$id" 'index($0, callee) == 1 { want = 1; next }
  want && /^calls=/ { split($1, c, "="); n += c[2]; want = 0 } END { print n }' "$out")
echo "$filter: $total instructions in $calls calls of $function: $((total / calls)) per call"
