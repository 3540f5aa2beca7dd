#!/usr/bin/env bash
# Layers include only the layers before them: solver <- model <- display <- gui, cli <- python.
# No Qt header below gui/, no circle of includes among the windows, and nothing outside
# solver/ writes the solver's arrays.
set -u
cd "$(dirname "$0")/.."
fail=0
check() { # folder, the folders it may include
  local dir=$1; shift
  local allowed="$dir $*" bad
  bad=$(grep -rnE '#include *"[a-z]+/' "$dir" | grep -vE "#include *\"($(echo "$allowed" | tr ' ' '|'))/")
  [ -z "$bad" ] || { echo "$dir includes a later layer:"; echo "$bad"; fail=1; }
}
check solver
check model solver
check display solver model
check cli solver model display
check python solver model display cli
check gui solver model display
qt=$(grep -rnE '#include *<Q' solver model display cli python)
[ -z "$qt" ] || { echo "Qt below the windows:"; echo "$qt"; fail=1; }
# The solver's working arrays are its own: the model hands it chains and reads results through its
# functions. Only solver/ and its tests (through the derived SteppedSolver) name them or derive
# from K_SW to reach them.
others=$(find . -path ./solver -prune -o -path ./tests/solver -prune -o -path './build*' -prune \
  -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
arrays=$(echo "$others" | xargs grep -nE '(\.|->|::)(Elems|Flex|Joints|JointAct)\b|(public|private|protected) +K_SW\b' /dev/null)
[ -z "$arrays" ] || { echo "the solver's arrays reached outside solver/:"; echo "$arrays"; fail=1; }
# Within the windows no circle of includes: a file belongs to the class of its own header, or of
# the first header it includes where it has none (a class's second source file).
edges=$(for f in gui/*.h gui/*.cpp; do
  stem=$(basename "${f%.*}")
  [ -f "gui/$stem.h" ] || stem=$(grep -m1 -oE '#include *"gui/[A-Za-z]+\.h"' "$f" | sed -E 's|.*/([A-Za-z]+)\.h"|\1|')
  grep -oE '#include *"gui/[A-Za-z]+\.h"' "$f" | sed -E 's|.*/([A-Za-z]+)\.h"|\1|' |
    while read -r used; do [ "$used" = "$stem" ] || echo "$stem $used"; done
done)
loop=$(echo "$edges" | tsort 2>&1 >/dev/null)
[ -z "$loop" ] || { echo "the windows include each other in a circle:"; echo "$loop"; fail=1; }
[ $fail -eq 0 ] &&
  echo "every layer includes only the layers before it, the windows in no circle, only the solver writes its arrays"
exit $fail
