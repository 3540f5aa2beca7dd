#!/usr/bin/env bash
# Layers include only the layers before them: solver <- model <- display <- gui, cli <- python.
# No Qt header below gui/.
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
[ $fail -eq 0 ] && echo "every layer includes only the layers before it"
exit $fail
