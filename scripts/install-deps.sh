#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Without root and
# without a working sudo it says what to install and stops.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libplist-dev nlohmann-json3-dev libicu-dev libreadline-dev libsimdjson-dev
  help2man dpkg-dev
  # callgrind, which scripts/launch-instructions.sh counts the launch with
  valgrind
  gobjc++ libgnustep-gui-dev
  libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev fonts-inter
  # the desktop host and the real X desktop its tests start
  libx11-dev libxtst-dev libxrandr-dev libx11-xcb-dev libpng-dev
  xvfb openbox trayer
  # the desktop's services and the session services their tests start
  libpulse-dev libglib2.0-dev libglib2.0-bin
  pulseaudio pulseaudio-utils dbus-daemon dbus-bin
  dconf-service dconf-gsettings-backend dconf-cli gsettings-desktop-schemas
  # a notification daemon of a desktop, which the tests' private buses must never start
  notification-daemon
  # a desktop that draws icons and ordinary X clients, for the tests of the running applications
  pcmanfm xterm x11-apps
  # what the tests read the X server with (xwininfo, xprop)
  x11-utils
  # a compositing manager, for the tests of the popover's window with alpha
  xcompmgr
  # the package: the application icons drawn from their SVG, CPack's look at the programs, and
  # the checks of the desktop entry and the AppStream metainfo
  librsvg2-bin file desktop-file-utils appstream
  # each desktop's own settings, daemons, window manager and desktop, for the tests of its Do Not
  # Disturb and wallpaper: Xfce, MATE (marco needs mate-settings-daemon's schemas), Cinnamon's
  # schemas; gdbus (libglib2.0-bin) talks to KDE Plasma's services
  xfconf xfce4-notifyd xfwm4 xfdesktop4
  mate-desktop-common mate-notification-daemon mate-notification-daemon-common
  mate-settings-daemon-common marco caja
  cinnamon-desktop-data
  # keeping the display awake and noticing a mirrored or shared screen on the desktop, and the
  # X tools and PipeWire daemon their tests use
  libxss-dev libxext-dev libpipewire-0.3-dev pipewire pipewire-bin x11-xserver-utils
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

cannot_install() {
  {
    echo "Stagecurtain needs Debian packages that are not installed: ${missing[*]}"
    echo "Install them as root (or ask whoever administers this machine), then run this again:"
    echo "  apt-get install -y ${missing[*]}"
  } >&2
  exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || cannot_install
  as_root=(sudo)
fi
echo "installing: ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq || cannot_install
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  -o DPkg::Lock::Timeout=600 "${missing[@]}" || cannot_install
