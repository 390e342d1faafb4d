#!/usr/bin/env bash
# Sourced by the build scripts. `vantro_configure FOLDER CMAKE-ARGUMENT...` configures a build
# folder for Ninja (CMakeLists.txt adds lld and ccache when they are there); a folder that another
# generator made is configured anew rather than refused.
vantro_configure() {
  local folder=$1
  shift
  if [ -f "$folder/CMakeCache.txt" ] &&
    ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$folder/CMakeCache.txt"; then
    rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
  fi
  cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
}
