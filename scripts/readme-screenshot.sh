#!/usr/bin/env bash
# Makes the README's pictures from fresh launches, with settings of their own:
# - docs/popover.png: the default MacBook with the popover open and presentation mode on,
#   covering the desktop icons and holding notifications back;
# - docs/desktop-popover.png: `stagecurtain --desktop` on a real X server (Xvfb, openbox and
#   trayer, which this script starts and stops), the popover as it opens by itself at launch;
# - docs/desktop-file-panel.png: its file panel refusing a file that is not an image.
# Run it after a build (./scripts/build.sh).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bundle="$root/build/default/Stagecurtain.app/Contents/MacOS"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cat > "$work/script" <<SCRIPT
wait 1
click switch desktop-icons
click switch dnd
click switch presentation
wait 2
screenshot $root/docs/popover.png
SCRIPT
"$bundle/stagecurtain" --defaults "$work/defaults.plist" --script "$work/script" < /dev/null |
  grep '^# screenshot'

# A small desktop of its own: the display number is the first one Xvfb finds free.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
  --SetPartialStrut false > "$work/trayer.log" 2>&1 &
pids+=($!)
sleep 1

desktop() {
  XDG_CONFIG_HOME="$work/config-$1" "$bundle/stagecurtain" --desktop \
    --defaults "$work/desktop-$1.plist" 2>> "$work/desktop.log" | grep '^# screenshot'
}
printf 'wait 1\nscreenshot %s\n' "$root/docs/desktop-popover.png" | desktop popover
mkdir -p "$work/Talk"
echo "notes" > "$work/Talk/notes.txt"
printf '%s\n' "rclick status" "menu Preferences" "wait 0.5" "pref wallpaper" "wait 0.5" \
  "panel choose $work/Talk/notes.txt" "wait 0.5" "screenshot $root/docs/desktop-file-panel.png" \
  "panel cancel" | desktop panel || true  # the text file is refused on purpose: the picture shows why
