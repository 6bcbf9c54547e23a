#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; silent when all are present.
# --fuzz: also clang and its libFuzzer runtime, for scripts/fuzz.sh (the usual build does without).
set -euo pipefail
packages=(
  g++ make cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6serialport6 qt6-charts-dev libqt6opengl6-dev libgl-dev libx11-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool xclip x11-apps x11-utils imagemagick time dbus-daemon
  # Packaging: cpack's DEB generator runs dpkg-shlibdeps and file; check-package.sh the rest.
  dpkg-dev file desktop-file-utils appstream shared-mime-info man-db
)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
