#!/usr/bin/env bash
# The verification table of README.md: ksw-cli against closed-form beam theory, at the standard
# division (k = 1) and with every segment cut in eight (k = 8). The table sits between the two
# marker lines in README.md.
#
#   verification-table.sh [KSW_CLI] [README]           rewrite the table in README
#   verification-table.sh --check [KSW_CLI] [README]   exit 1 when README's table differs
set -euo pipefail
mode=write
if [[ ${1:-} == --check ]]; then mode=check; shift; fi
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/ksw-cli}
readme=${2:-$root/README.md}
begin='<!-- verification-table begin -->'
end='<!-- verification-table end -->'

# The fixed model: load amplitude, loaded point, length of "A", Young's modulus, second moment of
# area, density, cross-section area.
P=999 a=0.375 L=1 E=2.1e11 I=4.5e-8 rho=7800 A=0.006

# Static run of "A" under Qn: the tip deflection (last record of the rod) and the clamp moment
# (record 0), both as magnitudes.
StaticOfA() {
  "$cli" --variant A --load Qn --w 0 --refine "$1" --format csv |
    awk -F, 'NR == 2 { m = $6 } NR > 1 { w = $4 }
             END { printf "%.17g %.17g\n", (w < 0 ? -w : w), (m < 0 ? -m : m) }'
}

# The n-th natural frequency of a variant under Qn, located by ksw-cli.
Resonance() { # variant range n refine
  "$cli" --variant "$1" --load Qn --resonances "$2" --points 400 --refine "$4" | awk -v n="$3" 'NR == n + 1'
}

Row() { # caption closed-form value-k1 value-k8
  awk -v c="$1" -v x="$2" -v a="$3" -v b="$4" 'BEGIN {
    printf "| %s | %.6g | %.6g | %+.3f | %.6g | %+.3f |\n", c, x, a, 100 * (a - x) / x, b,
           100 * (b - x) / x }'
}

Table() {
  read -r tip1 clamp1 < <(StaticOfA 1)
  read -r tip8 clamp8 < <(StaticOfA 8)
  local tip clamp
  tip=$(awk -v P=$P -v a=$a -v L=$L -v E=$E -v I=$I \
        'BEGIN { printf "%.17g", P * a * a * (3 * L - a) / (6 * E * I) }')
  clamp=$(awk -v P=$P -v a=$a 'BEGIN { printf "%.17g", P * a }')
  echo '| Quantity | Beam theory | ksw-cli, k = 1 | Difference, % | ksw-cli, k = 8 | Difference, % |'
  echo '|---|---|---|---|---|---|'
  Row '"A", static tip deflection under Qn, m' "$tip" "$tip1" "$tip8"
  Row '"A", clamp moment under Qn, N·m' "$clamp" "$clamp1" "$clamp8"
  local n betaL
  for n in 1 2 3; do
    betaL=$(echo "1.87510 4.69409 7.85476" | awk -v n=$n '{ print $n }')
    Row "\"A\", bending frequency $n, rad/s" \
        "$(awk -v b=$betaL -v L=$L -v E=$E -v I=$I -v r=$rho -v A=$A \
           'BEGIN { printf "%.17g", b * b * sqrt(E * I / (r * A * L ^ 4)) }')" \
        "$(Resonance A 0:1000 $n 1)" "$(Resonance A 0:1000 $n 8)"
  done
  Row '"AB" (clamped-clamped, 2 m), frequency 1, rad/s' \
      "$(awk -v b=4.73004 -v L=2 -v E=$E -v I=$I -v r=$rho -v A=$A \
         'BEGIN { printf "%.17g", b * b * sqrt(E * I / (r * A * L ^ 4)) }')" \
      "$(Resonance AB 0:200 1 1)" "$(Resonance AB 0:200 1 8)"
}

table=$(Table)
current=$(awk -v b="$begin" -v e="$end" '$0 == e { inside = 0 } inside { print } $0 == b { inside = 1 }' \
          "$readme")
if [[ $mode == check ]]; then
  if [[ $table != "$current" ]]; then
    echo "The verification table in $readme is out of date; this build gives:" >&2
    echo "$table" >&2
    exit 1
  fi
  exit 0
fi
grep -qxF "$begin" "$readme" && grep -qxF "$end" "$readme" ||
  { echo "$readme has no line '$begin' and '$end'" >&2; exit 1; }
tmp=$(mktemp "$readme.XXXXXX")
TABLE=$table awk -v b="$begin" -v e="$end" \
    '$0 == e { print ENVIRON["TABLE"]; inside = 0 } !inside { print } $0 == b { inside = 1 }' "$readme" >"$tmp"
mv "$tmp" "$readme"
