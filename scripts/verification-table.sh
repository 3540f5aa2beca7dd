#!/usr/bin/env bash
# The verification tables of README.md: ksw-cli against closed-form beam theory, at the standard
# division (k = 1) and with every segment cut in eight (k = 8), for the seven structures and for
# structure files in the beam conventions (structures/verification/); and the frames of those
# files against the independent assembled model (the build's tests/assembled_frequency). The
# tables sit between the two marker lines in README.md.
#
#   verification-table.sh [KSW_CLI] [README] [ASSEMBLED]           rewrite the tables in README
#   verification-table.sh --check [KSW_CLI] [README] [ASSEMBLED]   exit 1 when README's differ
set -euo pipefail
mode=write
if [[ ${1:-} == --check ]]; then mode=check; shift; fi
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/ksw-cli}
readme=${2:-$root/README.md}
assembled=${3:-$(dirname "$cli")/tests/assembled_frequency}
files=$root/structures/verification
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

# The n-th natural frequency of a structure file, every mode counted, located by ksw-cli.
FileResonance() { # file range n refine
  "$cli" --structure "$files/$1" --resonances "$2" --all --refine "$4" 2>/dev/null |
    awk -F, -v n="$3" 'NR == n + 1 { print $1 }'
}

# Of a run of a structure file at w: the tip's amplitude of Wn (the last row) over the largest.
TipShare() { # file w refine
  "$cli" --structure "$files/$1" --w "$2" --refine "$3" --format csv |
    awk -F, 'NR > 1 { w = $4 < 0 ? -$4 : $4; if (w > m) m = w }
             END { printf "%.17g\n", w / m }'
}

# A share that is zero but for rounding as such.
Share() { awk -v x="$1" 'BEGIN { if (x < 1e-12) print "< 1e-12"; else printf "%.2g", x }'; }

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
  for n in 1 2 3; do
    Row "\`simply-supported.json\` (2 m), bending frequency $n, rad/s" \
        "$(awk -v n=$n -v L=2 -v E=$E -v I=$I -v r=$rho -v A=$A \
           'BEGIN { b = n * atan2(0, -1); printf "%.17g", b * b * sqrt(E * I / (r * A * L ^ 4)) }')" \
        "$(FileResonance simply-supported.json 0:400 $n 1)" \
        "$(FileResonance simply-supported.json 0:400 $n 8)"
  done
  # The first root of 1 + cos b cosh b + mu b (cos b sinh b - sin b cosh b) = 0 for mu = 1.
  Row '`cantilever-tip-mass.json` (1 m, tip mass = its own), frequency 1, rad/s' \
      "$(awk -v E=$E -v I=$I -v r=$rho -v A=$A 'function ch(x) { return (exp(x) + exp(-x)) / 2 }
         function sh(x) { return (exp(x) - exp(-x)) / 2 }
         function f(b) { return 1 + cos(b) * ch(b) + b * (cos(b) * sh(b) - sin(b) * ch(b)) }
         BEGIN { lo = 0.1; hi = 1.8751
                 for (i = 0; i < 100; ++i) { m = (lo + hi) / 2; if (f(lo) * f(m) <= 0) hi = m; else lo = m }
                 b = (lo + hi) / 2; printf "%.17g", b * b * sqrt(E * I / (r * A)) }')" \
      "$(FileResonance cantilever-tip-mass.json 0:100 1 1)" \
      "$(FileResonance cantilever-tip-mass.json 0:100 1 8)"
  echo '| `cantilever-absorber.json` (1 m, 5 kg on 2e5 N/m at the tip): the tip'"'"'s Wn over the largest at w = sqrt(k/m) = 200 rad/s | 0 |' \
       "$(Share "$(TipShare cantilever-absorber.json 200 1)") | |" \
       "$(Share "$(TipShare cantilever-absorber.json 200 8)") | |"
  echo
  echo '| Frame, in the beam conventions | Assembled model, k = 1 | ksw-cli, k = 1 | Difference, % | Assembled model, k = 2 | ksw-cli, k = 2 | Difference, % |'
  echo '|---|---|---|---|---|---|---|'
  local file caption range
  for file in l-frame.json portal-frame.json; do
    caption=$([[ $file == l-frame.json ]] && echo 'L-frame (1 m and 0.8 m, segments of 0.1 m)' ||
              echo 'portal frame (3 m, 4 m, 3 m, segments of 0.25 m)')
    for n in 1 2 3; do
      local a1 a2 c1 c2
      c1=$(FileResonance $file 0:1000 $n 1)
      c2=$(FileResonance $file 0:1000 $n 2)
      a1=$("$assembled" "$files/$file" 1 $n 0.001 1000)
      a2=$("$assembled" "$files/$file" 2 $n 0.001 1000)
      awk -v c="\`$file\`, $caption, frequency $n, rad/s" -v a1=$a1 -v c1=$c1 -v a2=$a2 -v c2=$c2 'BEGIN {
        printf "| %s | %.8g | %.8g | %s | %.8g | %.8g | %s |\n", c, a1, c1, d(c1, a1), a2, c2,
               d(c2, a2) }
        # Both locate the frequency to 1e-10 of it: a difference below 1e-6 % is their rounding.
        function d(x, y) { p = 100 * (x - y) / y; return p < 1e-6 && p > -1e-6 ? "< 1e-6" : sprintf("%+.1e", p) }'
    done
  done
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
