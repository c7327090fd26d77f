#!/usr/bin/env bash
# Makes docs/popover.png, the README's picture: the default MacBook with the popover open and
# presentation mode on, covering the desktop icons and holding notifications back.
# Run it after a build (./scripts/build.sh).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/default/Stagecurtain.app/Contents/MacOS/stagecurtain"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/script" <<SCRIPT
wait 1
click switch desktop-icons
click switch dnd
click switch presentation
wait 2
screenshot $root/docs/popover.png
SCRIPT
"$program" --defaults "$work/defaults.plist" --script "$work/script" < /dev/null | grep '^# screenshot'
