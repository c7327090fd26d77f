#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Without root and
# without a working sudo it says what to install and stops.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libplist-dev nlohmann-json3-dev libicu-dev libreadline-dev
  help2man dpkg-dev
  gobjc++ libgnustep-gui-dev
  libcairo2-dev libpango1.0-dev libgdk-pixbuf-2.0-dev fonts-inter
  # the desktop host and the real X desktop its tests start
  libx11-dev libxtst-dev libxrandr-dev
  xvfb openbox trayer
  # the desktop's services and the session services their tests start
  libpulse-dev libglib2.0-dev libglib2.0-bin
  pulseaudio pulseaudio-utils dbus-daemon dbus-bin
  dconf-service dconf-gsettings-backend dconf-cli gsettings-desktop-schemas
  # a desktop that draws icons and ordinary X clients, for the tests of the running applications
  pcmanfm xterm x11-apps
  # another window manager, for the tests of where the app's windows end up under it
  marco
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
