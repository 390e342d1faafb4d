#!/usr/bin/env bash
# The Debian packages the project needs, in two sets: vantro_build_packages to build and run the
# program (with Ninja, lld and ccache for the build), and vantro_test_packages, which only the
# tests need besides. Sourced by the scripts, which install what they need with
# `vantro_install_missing PACKAGE...`; run alone it installs both sets (`bash tools/deps.sh`) or
# only the first (`bash tools/deps.sh --run`). Quiet, and safe to run again and again.
set -euo pipefail

vantro_build_packages=(cmake g++ pkg-config ninja-build lld ccache libmpg123-dev libsdl2-dev
  libutf8proc-dev libmp3lame-dev libcdio-dev libcdio-paranoia-dev libncurses-dev qt6-base-dev
  qt6-qpa-plugins libgl-dev libasio-dev libssl-dev)

# GoogleTest; clang-format and git (which lists the sources) for the format check; tmux for the
# full-screen terminal's tests; Xvfb (with xauth, which xvfb-run needs) for the desktop's; a
# private session bus and playerctl for the media keys'; ngircd and openssl (the TLS tests'
# certificates) for the network room's, and InspIRCd with Atheme services for its sign-on tests
# on a second server (CASEMAPPING=ascii, SASL, NickServ).
vantro_test_packages=(libgtest-dev clang-format git tmux xvfb xauth dbus playerctl ngircd openssl
  inspircd atheme-services)

# Installs those of the packages named that are not installed yet; says nothing when none is
# missing.
vantro_install_missing() {
  local installed missing=() package
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null |
    awk '/ install ok installed$/ { print $1 }') || true
  for package in "$@"; do
    if ! grep -qx -- "$package" <<<"$installed"; then missing+=("$package"); fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -qq update
    apt-get -qq install -y --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  vantro_install_missing "${vantro_build_packages[@]}"
  if [ "${1:-}" != "--run" ]; then vantro_install_missing "${vantro_test_packages[@]}"; fi
fi
