#!/usr/bin/env bash
# The app calls the platform through the seam only: no file of the app's folders may include a
# host (platform/sim, platform/desktop) or the hosts' shared object model (platform/model).
set -euo pipefail
cd "$(dirname "$0")/.."
app_folders=(app common presentation hotkeys preferences loginitem controls)
if grep -rnE '#\s*include\s*[<"]platform/(sim|model|desktop)/' "${app_folders[@]}"; then
  echo "check-seam-includes: the app includes something below the seam (lines above)" >&2
  exit 1
fi
