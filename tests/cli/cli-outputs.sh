#!/usr/bin/env bash
# The command line's outputs for a fixed set of cases, one SHA-256 per case, held against
# expected-outputs.sha256 beside this script. A change that is not meant to change results must
# leave every line as it is.
#
#   cli-outputs.sh KSW_CLI check     exit 1 and name each case whose output changed
#   cli-outputs.sh KSW_CLI write     rewrite the expected file from this build
set -uo pipefail
cli=$1 mode=${2:-check}
here=$(cd "$(dirname "$0")" && pwd)
expected=$here/expected-outputs.sha256

cases() {
  for v in A B AB A+B a1b a2b a3b; do
    for l in Qn Mb Mk Qk; do
      for w in 0 120 333.5; do echo "--variant $v --load $l --w $w --format csv"; done
    done
    echo "--variant $v --w 75"
  done
  echo "--variant A+B --hinge 111111 --w 50 --format csv"
  echo "--variant A+B --hinge 010010 --load Mk --w 50 --format csv"
  echo "--variant a1b --link1 0.5,1e-3,2,0,1,3 --w 40 --format csv"
  echo "--variant a3b --link3 1,1,1,1,1,1 --load Qk --w 900 --format csv"
  echo "--variant a3b --sweep 0:1000:200"
  echo "--variant A --load Mb --sweep 1:1000:150 --log"
  echo "--variant a2b --load Qn --sweep 10:20:1"
  echo "--variant A --resonances 0:1000"
  echo "--variant a2b --load Mb --resonances 0:1000 --points 400"
  echo "--variant a1b --load Qk --resonances 24000:25000 --all"
  echo "--variant a1b --load Mk --resonances 105000:140000 --all"
  echo "--variant a3b --resonances 8.7e6:8.9e6 --all"
  echo "--variant A --mode 309.78311 --format csv"
  echo "--variant a3b --mode 3275.2178:1"
  echo "--batch BATCH_CASES" # every kind of result line, failed ones too
}

digest() { # the case's stdout and exit status
  local out rc
  out=$("$cli" ${1/BATCH_CASES/$here/batch-cases.jsonl} 2>/dev/null); rc=$?
  printf '%s\nexit %d\n' "$out" "$rc" | sha256sum | cut -d' ' -f1
}

if [ "$mode" = write ]; then
  cases | while read -r c; do echo "$(digest "$c")  $c"; done >"$expected"
  echo "wrote $(wc -l <"$expected") cases to $expected"
  exit 0
fi

fail=0 n=0
while read -r sum c; do
  n=$((n + 1))
  [ "$(digest "$c")" = "$sum" ] || { echo "changed: ksw-cli $c"; fail=1; }
done <"$expected"
[ "$(cases | wc -l)" -eq "$n" ] || { echo "the expected file lists $n cases, the script $(cases | wc -l)"; fail=1; }
[ $fail -eq 0 ] && echo "all $n outputs unchanged"
exit $fail
