#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Corvanta needs,
# and only the ones that are missing, so a fresh Debian 12 machine needs nothing else.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-svg-dev
  libqt6opengl6-dev
  qt6-qpa-plugins
  # WebP and TIFF topic pictures
  qt6-image-formats-plugins
  qtkeychain-qt6-dev
  libgl-dev
  fonts-dejavu-core fonts-noto-color-emoji
  libsimdjson-dev
  libpng-dev zlib1g-dev poppler-utils
  # JPEG topic pictures are weighed and decoded by libjpeg itself
  libjpeg62-turbo-dev
  # TIFF topic pictures are weighed by libtiff itself
  libtiff-dev
  gnome-keyring dbus dbus-x11 libsecret-tools
  dbus-bin dbus-daemon libsecret-1-0
  dpkg-dev file appstream desktop-file-utils groff-base
  # the fuzz harnesses: clang, its sanitizer and libFuzzer runtimes, and llvm-symbolizer for
  # readable sanitizer reports
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
