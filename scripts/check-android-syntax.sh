#!/usr/bin/env bash
# Syntax check of the Android-only native code (the __ANDROID__ branches) with clang for
# aarch64-linux-android29, against Android's own jni.h (android-libnativehelper-dev).
#
# What it covers: that these files parse and type-check as C++17 for that target with __ANDROID__
# defined, against Android's JNI declarations (JNIEnv** in AttachCurrentThread, for one) and Debian's
# SDL2 and jsoncpp headers. What it does not: Debian has no Android C library (bionic) and no libc++ for
# it, so the C and C++ standard headers come from Debian's aarch64 cross packages (glibc, libstdc++)
# instead; nothing is compiled to objects or linked. A file that includes an NDK-only header
# (android/log.h) cannot be checked here and is listed as such. A build with the NDK is the full
# check (android/README.md).
#
#   scripts/check-android-syntax.sh BUILD_DIR   (BUILD_DIR holds generated/brimvale/settings.h)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: check-android-syntax.sh BUILD_DIR}"
gcc_cross=/usr/aarch64-linux-gnu/include
jni=/usr/include/android/nativehelper
clang_include="$(clang -print-resource-dir)/include"
for need in "$gcc_cross/stdio.h" "$gcc_cross/c++/12/string" "$jni/jni.h" /usr/include/SDL2/SDL.h /usr/include/jsoncpp/json/json.h; do
  if [ ! -e "$need" ]; then
    echo "check-android-syntax: $need missing (bash scripts/install-deps.sh)" >&2
    exit 2
  fi
done

# Only the project's third-party headers, not the host's whole /usr/include (its C library is x86-64's).
shim="$(mktemp -d)"
trap 'rm -rf "$shim"' EXIT
mkdir -p "$shim/SDL2"
ln -s /usr/include/jsoncpp/json "$shim/json"
ln -s /usr/include/SDL2/* "$shim/SDL2/"
# Debian's SDL configuration is the desktop's (x86-64, in the multiarch folder); without its x86
# intrinsics it parses for an ARM target.
grep -v 'INTRIN' /usr/include/x86_64-linux-gnu/SDL2/_real_SDL_config.h >"$shim/SDL2/_real_SDL_config.h"
mkdir -p "$shim/SDL2/SDL2" && ln -s "$shim/SDL2/_real_SDL_config.h" "$shim/SDL2/SDL2/_real_SDL_config.h"

# Every file with an __ANDROID__ branch, and the native entries only a phone builds.
mapfile -t files < <(cd "$root" && grep -rl --include='*.cpp' '__ANDROID__' Classes app stage | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-android-syntax: no Android code found" >&2
  exit 1
fi

status=0
for f in "${files[@]}"; do
  # The NDK's own headers (android/log.h and the like) are not on these machines.
  if grep -q '#include <android/' "$root/$f"; then
    echo "android syntax not checked here (needs the NDK's headers): $f"
    continue
  fi
  if clang++ --target=aarch64-linux-android29 -std=c++17 -fsyntax-only -Wall -Wextra -Werror \
      -nostdinc -nostdinc++ \
      -isystem "$gcc_cross/c++/12" -isystem "$gcc_cross/c++/12/aarch64-linux-gnu" \
      -isystem "$clang_include" -isystem "$gcc_cross" -isystem "$jni" \
      -isystem "$shim" -isystem "$shim/SDL2" \
      -I"$root" -I"$root/Classes" -I"$root/app/jni" -I"$build/generated" \
      "$root/$f"; then
    echo "android syntax ok: $f"
  else
    echo "android syntax FAILED: $f" >&2
    status=1
  fi
done
exit $status
