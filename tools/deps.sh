#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing. Sourced by the
# run and test scripts; safe to run again and again.
set -euo pipefail

vantro_packages=(cmake g++ make pkg-config libgtest-dev clang-format libmpg123-dev libsdl2-dev
  libutf8proc-dev libmp3lame-dev libcdio-dev libcdio-paranoia-dev libncurses-dev tmux qt6-base-dev
  qt6-qpa-plugins libgl-dev xvfb xauth dbus playerctl libasio-dev libssl-dev ngircd openssl)

vantro_install_missing() {
  local missing=()
  local package
  for package in "${vantro_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

vantro_install_missing
