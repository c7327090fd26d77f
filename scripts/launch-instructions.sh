#!/bin/sh
# How many instructions the simulator program takes from exec to exit when it launches the app
# and ends at once, counted by callgrind (valgrind): the dynamic loader, the world, the app's
# launch and quitting. Any arguments go to the program (for example --world FILE).
#
#   scripts/launch-instructions.sh [ARGUMENTS...]
#
# Uses build/default; build it first (scripts/build.sh or cmake --build --preset default).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/default/Stagecurtain.app/Contents/MacOS/stagecurtain"
if ! command -v valgrind > /dev/null; then
  echo "launch-instructions: valgrind counts the instructions: apt-get install valgrind" >&2
  exit 2
fi
if [ ! -x "$program" ]; then
  echo "launch-instructions: no $program: build the default preset first" >&2
  exit 2
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
echo exit | XDG_CONFIG_HOME="$folder" valgrind --tool=callgrind \
  --callgrind-out-file="$folder/callgrind.out" "$program" --no-echo \
  --defaults "$folder/defaults.plist" "$@" > "$folder/output" 2> "$folder/valgrind" || {
  cat "$folder/output" "$folder/valgrind" >&2
  exit 1
}
instructions=$(sed -n 's/^==[0-9]*== Collected : //p' "$folder/valgrind")
loader=$(callgrind_annotate --inclusive=yes "$folder/callgrind.out" 2> /dev/null |
  sed -n 's/^ *\([0-9,]*\) .*rtld.c:_dl_start .*/\1/p' | head -n 1 | tr -d ,)
echo "launch: $instructions instructions, ${loader:-?} of them the dynamic loader's before main"
