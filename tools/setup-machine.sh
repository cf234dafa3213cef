#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev ccache pkg-config
  qt6-base-dev qt6-base-dev-tools
  rapidjson-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu-core xdg-utils shared-mime-info
  xserver-xorg-core xserver-xorg-video-dummy x11-xkb-utils dbus-daemon
  at-spi2-core python3-pyatspi dbus dbus-x11
  dpkg-dev file desktop-file-utils appstream
  libx11-dev libxtst-dev libxcb1-dev qt6-webengine-dev openbox
  libfreexl-dev libquazip1-qt6-dev libxlsxwriter-dev unixodbc-dev libsqliteodbc odbcinst
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
