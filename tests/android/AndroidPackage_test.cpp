// The package linked from the app's real manifest and resources by scripts/android-package.sh, read
// back: what a store and a phone would see it declare. It holds no code (nothing here compiles it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/Shell.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kSource = BRIMVALE_SOURCE_DIR;

// A value the app module's build file declares (`name 'value'` or `name value`).
std::string gradleValue(const std::string& name) {
    // The pattern wants a newline, optional indentation, the name, one value and then the end of
    // the line. A line such as "versionCode 7" yields "7", and quotes around a value are dropped.
    // Anything else after the value, a trailing comment included, makes the line not match, and
    // without another match the result is empty. The name goes into the pattern unescaped, so it
    // must hold no regex characters.
    const std::string gradle = testsupport::readFile(kSource + "/android/app/build.gradle");
    std::smatch match;
    if (!std::regex_search(gradle, match, std::regex("\\n\\s*" + name + "\\s+'?([^'\\s]+)'?\\s*\\n")))
        return "";
    return match[1];
}

// Runs the packaging script once for the whole suite and keeps its exit status and text reports in
// statics, which the tests then only search. The temporary directory has to outlive the tests,
// since they still read the log, the signature report and the package itself from it.
class AndroidPackage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        temp = new testsupport::TempDir("android-package", testsupport::TempDir::Writable::No);
        // Every path is quoted for the shell. The redirection of stderr comes after that of
        // stdout, so both end up in the log.
        const std::string command =
            "bash " + testsupport::shellQuote(kSource + "/scripts/android-package.sh") + " " +
            testsupport::shellQuote(temp->path("out")) + " " + testsupport::shellQuote(ANDROID_RES_DIR) +
            " > " + testsupport::shellQuote(temp->path("package.log")) + " 2>&1";
        status = std::system(command.c_str());
        badging = testsupport::readFile(temp->path("out/badging.txt"));
        tree = testsupport::readFile(temp->path("out/manifest-tree.txt"));
    }
    static void TearDownTestSuite() {
        delete temp;
        temp = nullptr;
    }
    // A fatal failure here keeps the test body from running, so a failed build shows the script's
    // log in each test instead of misleading mismatches in the reports.
    void SetUp() override { ASSERT_EQ(status, 0) << testsupport::readFile(temp->path("package.log")); }
    static bool has(const std::string& text, const std::string& line) {
        return text.find(line) != std::string::npos;
    }

    static testsupport::TempDir* temp;
    static int status;
    static std::string badging, tree;
};

testsupport::TempDir* AndroidPackage::temp = nullptr;
// Nonzero until the script has run, so that an unset status cannot pass for success.
int AndroidPackage::status = -1;
std::string AndroidPackage::badging, AndroidPackage::tree;

TEST_F(AndroidPackage, DeclaresTheBuildFilesPackageVersionsAndSdkLevels) {
    // An empty value would otherwise be searched for as if it were the declared one.
    for (const char* name : {"applicationId", "versionCode", "versionName", "minSdk", "targetSdk"})
        ASSERT_FALSE(gradleValue(name).empty()) << name << " in android/app/build.gradle";
    EXPECT_TRUE(has(badging, "package: name='" + gradleValue("applicationId") + "' versionCode='" +
                                 gradleValue("versionCode") + "' versionName='" + gradleValue("versionName") +
                                 "'"))
        << badging;
    // The search is case-sensitive, so the "SdkVersion" inside "targetSdkVersion" cannot satisfy
    // this check.
    EXPECT_TRUE(has(badging, "sdkVersion:'" + gradleValue("minSdk") + "'")) << badging;
    EXPECT_TRUE(has(badging, "targetSdkVersion:'" + gradleValue("targetSdk") + "'")) << badging;
}

TEST_F(AndroidPackage, LaunchesTheActivityInLandscapeWithTheStoresPermissions) {
    const std::string activity = "com.tenmoor.brimvale.BrimvaleActivity";
    EXPECT_TRUE(has(badging, "launchable-activity: name='" + activity + "'")) << badging;
    // The package holds no code, so the class named by the manifest is looked up in the Java
    // source.
    EXPECT_TRUE(has(testsupport::readFile(
                        kSource + "/android/app/src/main/java/com/tenmoor/brimvale/BrimvaleActivity.java"),
                    "public final class BrimvaleActivity extends SDLActivity"))
        << "the manifest's activity is the app's own class";
    EXPECT_TRUE(has(badging, "uses-implied-feature: name='android.hardware.screen.landscape'")) << badging;
    // sensorLandscape: either way up, never portrait.
    EXPECT_TRUE(std::regex_search(tree, std::regex("screenOrientation\\(0x[0-9a-f]+\\)=\\(type 0x10\\)0x6")))
        << tree;
    for (const char* permission : {"android.permission.INTERNET", "com.android.vending.BILLING"})
        EXPECT_TRUE(has(badging, std::string("uses-permission: name='") + permission + "'")) << permission;
}

TEST_F(AndroidPackage, IsSignedAlignedAndCarriesTheLauncherIconAtEveryDensity) {
    const std::string verify = testsupport::readFile(temp->path("out/verify.txt"));
    EXPECT_TRUE(has(verify, "Verifies")) << verify;
    EXPECT_TRUE(has(verify, "Verified using v2 scheme (APK Signature Scheme v2): true")) << verify;
    struct Icon {
        const char* density;
        unsigned pixels;
    };
    // Launcher icons are 48 units wide, scaled by density: hdpi is 1.5 times, 72 pixels, and
    // xxxhdpi 4 times, 192.
    for (const Icon& icon :
         {Icon{"mdpi", 48}, Icon{"hdpi", 72}, Icon{"xhdpi", 96}, Icon{"xxhdpi", 144}, Icon{"xxxhdpi", 192}}) {
        const std::string entry = std::string("res/mipmap-") + icon.density + "-v4/ic_launcher.png";
        const std::string png = temp->path(std::string(icon.density) + ".png");
        const std::string unzip = "unzip -p " + testsupport::shellQuote(temp->path("out/brimvale.apk")) +
                                  " " + entry + " > " + testsupport::shellQuote(png);
        // The redirection creates the PNG file even when the entry is missing, so the exit status
        // is what tells.
        ASSERT_EQ(std::system(unzip.c_str()), 0) << entry;
        unsigned w = 0, h = 0;
        ASSERT_TRUE(testsupport::pngSize(png, &w, &h)) << entry;
        EXPECT_EQ(w, icon.pixels) << entry;
        EXPECT_EQ(h, icon.pixels) << entry;
    }
    // 640 is the dpi of xxxhdpi, 4 times the 160 of mdpi.
    EXPECT_TRUE(has(badging, "application-icon-640:'res/mipmap-xxxhdpi-v4/ic_launcher.png'")) << badging;
}

}  // namespace
