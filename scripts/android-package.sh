#!/usr/bin/env bash
# The packaging check of the Android app's manifest and resources: aapt2 compiles and links them
# against the API 29 framework resources (android-framework-res), zipalign aligns the package, apksigner
# signs it with a debug key made here and verifies it, and `aapt dump badging` writes what the package
# declares to OUT/badging.txt (and the compiled manifest to OUT/manifest-tree.txt) for the tests.
#
# It checks the manifest and the resources, not a runnable app: the package holds no compiled Java and
# no native library (these machines have no Android platform jar, dex converter or NDK). The package
# name, versions and SDK levels are read from android/app/build.gradle and passed as Gradle's manifest
# merger would; a target SDK above 29 is written as given, not validated.
#
#   scripts/android-package.sh OUT_DIR RES_DIR    (RES_DIR: the generated launcher icons, android-res)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: android-package.sh OUT_DIR GENERATED_RES_DIR}"
generated="${2:?usage: android-package.sh OUT_DIR GENERATED_RES_DIR}"
app="$root/android/app"
framework=/usr/share/android-framework-res/framework-res.apk
for tool in aapt2 aapt zipalign apksigner keytool; do
  command -v "$tool" >/dev/null || { echo "android-package: $tool missing (bash scripts/install-deps.sh)" >&2; exit 2; }
done
[ -f "$framework" ] || { echo "android-package: $framework missing (bash scripts/install-deps.sh)" >&2; exit 2; }

# One value of the app module's build file: `name 'value'` or `name value`.
gradle_value() {
  sed -nE "s/^[[:space:]]*$1[[:space:]]+'?([^' ]+)'?[[:space:]]*$/\1/p" "$app/build.gradle" | head -n 1
}
package="$(gradle_value applicationId)"
version_code="$(gradle_value versionCode)"
version_name="$(gradle_value versionName)"
min_sdk="$(gradle_value minSdk)"
target_sdk="$(gradle_value targetSdk)"
for v in package version_code version_name min_sdk target_sdk; do
  [ -n "${!v}" ] || { echo "android-package: $v not found in $app/build.gradle" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out/compiled"
# The manifest carries no package (Gradle's namespace gives it): put it in as the merger does.
sed -E "0,/<manifest /s//<manifest package=\"$package\" /" "$app/src/main/AndroidManifest.xml" >"$out/AndroidManifest.xml"

aapt2 compile --dir "$app/src/main/res" -o "$out/compiled/res.zip"
aapt2 compile --dir "$generated" -o "$out/compiled/generated.zip"
aapt2 link -o "$out/unsigned.apk" -I "$framework" --manifest "$out/AndroidManifest.xml" \
  --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
  --version-code "$version_code" --version-name "$version_name" \
  "$out/compiled/res.zip" "$out/compiled/generated.zip"
zipalign -p -f 4 "$out/unsigned.apk" "$out/aligned.apk"
zipalign -c -p 4 "$out/aligned.apk"

# A debug key of this run's own, as the SDK's debug keystore would hold.
keytool -genkeypair -noprompt -keystore "$out/debug.keystore" -storepass android -keypass android \
  -alias androiddebugkey -dname "CN=Android Debug,O=Android,C=US" -keyalg RSA -keysize 2048 \
  -validity 10000 >/dev/null 2>&1
apksigner sign --ks "$out/debug.keystore" --ks-pass pass:android --key-pass pass:android \
  --ks-key-alias androiddebugkey --out "$out/brimvale.apk" "$out/aligned.apk"
apksigner verify --verbose "$out/brimvale.apk" >"$out/verify.txt"
aapt dump badging "$out/brimvale.apk" >"$out/badging.txt"
aapt dump xmltree "$out/brimvale.apk" AndroidManifest.xml >"$out/manifest-tree.txt"
echo "android-package: $out/brimvale.apk (manifest and resources only)"
