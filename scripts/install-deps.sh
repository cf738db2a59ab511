#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang llvm libclang-rt-14-dev clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # engine layer
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libegl1 libgl1-mesa-dri
  libpugixml-dev zlib1g-dev libminizip-dev
  # game services
  libsqlcipher-dev libjsoncpp-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  # tests and tools
  default-jdk-headless sox libsox-fmt-mp3 fonts-dejavu-core fonts-liberation zip unzip openssl
  xvfb xauth libmimalloc-dev libplplot-dev plplot-driver-cairo
  # the Java host core and its tests
  libandroid-json-java junit4
  # the Android packaging check (aapt also ships aapt2) and the syntax check of the Android code
  aapt zipalign apksigner android-framework-res android-libnativehelper-dev
  libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
