#!/usr/bin/env bash
# Layers include only the layers before them: solver <- model <- display <- gui, cli <- python.
# No Qt header below gui/; nothing outside solver/ writes the solver's arrays.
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
[ $fail -eq 0 ] && echo "every layer includes only the layers before it; only the solver writes its arrays"
exit $fail
