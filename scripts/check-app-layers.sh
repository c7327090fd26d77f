#!/usr/bin/env bash
# The app's folders include one another in one direction only: app/ (the delegate and the
# wiring) above presentation/ and preferences/, all of them above common/ (the settings keys,
# the globals and the delegate's declaration). Any include cycle between folders fails.
set -euo pipefail
cd "$(dirname "$0")/.."
app_folders=(app common presentation hotkeys preferences loginitem controls)
pattern="$(IFS='|'; echo "${app_folders[*]}")"
edges="$(grep -rHoE "#\s*include\s*\"($pattern)/" "${app_folders[@]}" |
  sed -E "s#^([^/]+)/[^:]*:.*\"([^/]+)/#\1 \2#" | awk '$1 != $2' | sort -u)"
if ! order="$( { echo "$edges"; for folder in "${app_folders[@]}"; do echo "$folder $folder"; done; } |
  tsort 2>&1 >/dev/null)" || [ -n "$order" ]; then
  echo "check-app-layers: the app's folders include one another in a cycle:" >&2
  echo "$order" >&2
  echo "includes between folders (includer included):" >&2
  echo "$edges" >&2
  exit 1
fi
