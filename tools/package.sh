#!/usr/bin/env bash
# Builds the Debian package in a release build folder of its own (out/package), then checks it:
# lintian finds no error, and the unpacked package holds the program, a valid desktop entry, the
# icon, the user service and a manual page that renders. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
source tools/configure.sh
# Only the package needs these besides the build: its checker, the desktop entry's validator and
# the manual reader; dpkg-shlibdeps (dpkg-dev) finds the Debian packages the program's libraries
# come from.
vantro_install_missing "${vantro_build_packages[@]}" lintian desktop-file-utils man-db dpkg-dev \
  file

build=out/package
vantro_configure "$build" -DCMAKE_BUILD_TYPE=Release -DVANTRO_TESTS=OFF -DVANTRO_SANITIZE=OFF \
  -DVANTRO_TSAN=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" -j"${VANTRO_JOBS:-$(nproc)}" --target vantro vantro_docs
rm -f "$build"/vantro_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/vantro_*.deb)

echo "== lintian"
lintian --fail-on error "$package"

echo "== contents"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
for file in usr/bin/vantro usr/share/applications/vantro.desktop \
  usr/share/icons/hicolor/scalable/apps/vantro.svg usr/share/man/man1/vantro.1.gz \
  usr/lib/systemd/user/vantro.service; do
  [ -e "$unpacked/$file" ] || { echo "missing: $file" >&2; exit 1; }
done
desktop-file-validate "$unpacked/usr/share/applications/vantro.desktop"
# Warnings of the manual's formatter are failures too.
man_warnings=$(MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/man1/vantro.1.gz" 2>&1 >/dev/null)
if [ -n "$man_warnings" ]; then
  echo "$man_warnings" >&2
  exit 1
fi
"$unpacked/usr/bin/vantro" --version
dpkg-deb -f "$package" Depends
echo "$package"
