#!/usr/bin/env bash
# The app calls the platform through the seam only: no file of the app's folders may include a
# host (platform/sim, platform/desktop) or the hosts' shared object model (platform/model).
# Below the seam the dependencies run one way: a host on the object model, the object model on
# the foundation, which includes neither (the native adapter links the foundation alone).
set -euo pipefail
cd "$(dirname "$0")/.."
app_folders=(app common presentation hotkeys preferences loginitem controls)
if grep -rnE '#\s*include\s*[<"]platform/(sim|model|desktop|foundation|scripting)/' "${app_folders[@]}"; then
  echo "check-seam-includes: the app includes something below the seam (lines above)" >&2
  exit 1
fi
# The desktop host's Linux part (the folder's own files and services/) runs under any display
# protocol: it includes nothing of the X11 part.
if grep -nE '#\s*include\s*[<"](platform/desktop/x11/|X11/)' platform/desktop/*.h platform/desktop/*.cpp \
  platform/desktop/services/*; then
  echo "check-seam-includes: the desktop's Linux part includes its X11 part (lines above)" >&2
  exit 1
fi
if grep -rnE '#\s*include\s*[<"](platform/(sim|model|desktop|scripting)|render|console)/' \
  platform/foundation; then
  echo "check-seam-includes: the foundation includes the object model or a host (lines above)" >&2
  exit 1
fi
if grep -rnE '#\s*include\s*[<"](platform/(sim|desktop|scripting)|render|console)/' platform/model; then
  echo "check-seam-includes: the object model includes a host (lines above)" >&2
  exit 1
fi
