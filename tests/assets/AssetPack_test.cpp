// Walks the generated asset pack: every file of the manifest is there and decodes, sheets hold their
// frames, fonts their glyphs, particle files their keys; packages carry their art and nothing of it
// stays in the base pack; the names the game builds by rule are all present; generation is repeatable.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "AssetChecks.h"
#include "Catalog.h"
#include "Manifest.h"
#include "PackReader.h"
#include "korvel/machine_rules.h"
#include "stage/scene/Director.h"
#include "tests/support/TempDir.h"

// Checks a generated asset pack from several sides. The manifest says what must exist, and the
// checks open those files through the engine's and SDL's loaders and compare sizes, frames, glyphs
// and pixels with the catalog. Files that belong to a package are first unpacked into a scratch
// folder, so the same checks work on them through diskPath. A second group ignores the catalog and
// tests names spelled out from the game's own rules against an index of the manifest. The last
// test runs the generator again and compares bytes. Media start-up, the archive reader, the
// unpacked folder and the index are function statics, built on first use and shared by later
// tests.
extern char** environ;

namespace {

using assetgen::Kind;
using assetgen::PackFile;

// SDL, SDL_image, SDL_ttf and SDL_mixer, started once for the whole run; a test fails (not skips)
// when they cannot start.
std::string startMedia() {
    // Headless: no sound card is needed to decode sounds.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The audio driver variable has to be set before this call, because SDL chooses its driver
    // here. The last argument of setenv is 0, so a driver already named in the environment is
    // kept.
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) return IMG_GetError();
    if (TTF_Init() != 0) return TTF_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Needs the audio subsystem from SDL_Init above. Loading sounds and music through SDL_mixer
    // needs an open device, even when that device is the dummy one.
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) return Mix_GetError();
    // The low-resolution set: sizes in points are twice the pixel sizes.
    stage::Director::getInstance()->setContentScaleFactor(assetgen::kContentScale);
    // An empty string means success; the failures above return the message of the library that
    // could not start, and the later steps are then not tried.
    return "";
}

// Base of the fixtures below. Tests that use it may call the loaders straight away, since the
// media libraries have been started or the test has already failed.
class MediaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A function static, so start-up runs for the first test and its result is kept. After a
        // failure there is no second try: later tests fail with the same message.
        static const std::string error = startMedia();
        // A fatal failure in SetUp makes gtest leave out the test body, so no loader is called on
        // libraries that did not start.
        ASSERT_EQ(error, "");
    }
};

// The fixtures from here on add nothing to MediaTest. They give the tests separate suite names, so
// one group can be chosen with a gtest filter such as AssetPackRules.*.
class AssetPackManifest : public MediaTest {};
class AssetPackPackages : public MediaTest {};
class AssetPackRemoteConfiguration : public MediaTest {};
class AssetPackRules : public MediaTest {};
class AssetPackGeneration : public MediaTest {};

// The environment variable wins over the path compiled in, so the same binary can check another
// pack. It is read again on each call, while reader() keeps the root of its first use; the
// variable must therefore not change during a run.
std::string packRoot() {
    const char* root = std::getenv("BRIMVALE_ASSET_PACK");
    return root ? root : ASSET_PACK_DIR;
}

// One reader serves the whole run. Its root is fixed at the first call.
const assetgen::PackReader& reader() {
    static const assetgen::PackReader r(packRoot());
    return r;
}

// The packages unpacked once into a scratch folder, so that the engine's loaders read their files from
// disk as the game does after a download.
const std::string& unpackedRoot() {
    // Removed at exit with the other statics.
    static testsupport::TempDir dir{"assets-unpacked", testsupport::TempDir::Writable::No};
    // The lambda uses dir without capturing it, which is allowed because dir is static. Since dir
    // is declared first, it is constructed before root and destroyed after it.
    static const std::string root = [] {
        namespace fs = std::filesystem;
        dir.stopLogCapture();
        // The packages share one scratch root. Their entry paths begin with the package's own
        // folder, which keeps their files apart there.
        for (const assetgen::Package& p : assetgen::packageCatalog()) {
            for (const std::string& entry : reader().entries(p.key)) {
                // A trailing slash marks a folder entry of the archive. It has no content to
                // write, and opening it as a file would fail.
                if (entry.back() == '/') continue;
                // An output stream does not create missing folders, so the parent has to exist
                // before the file is opened.
                fs::create_directories((dir.root() / entry).parent_path());
                // The stream is a temporary, so it is flushed and closed at the end of this
                // statement, before a loader can open the file. An entry that cannot be read
                // leaves an empty file and no failure is reported at this point.
                std::ofstream((dir.root() / entry).string(), std::ios::binary)
                    << reader().read(entry, p.key).value_or("");
            }
        }
        return dir.root().string();
    }();
    return root;
}

// Where a file of the manifest (or a companion path beside it) lies on disk.
std::string diskPath(const PackFile& f, const std::string& path) {
    // The first call for a packaged file unpacks the packages. Files of the base pack never
    // trigger that, because unpackedRoot is called in the other branch alone.
    return (f.package.empty() ? packRoot() : unpackedRoot()) + "/" + path;
}

// Runs `check` on every manifest file of `kind` and lists what failed.
std::vector<std::string> failures(Kind kind, const std::function<std::string(const PackFile&)>& check) {
    std::vector<std::string> failed;
    for (const PackFile& f : assetgen::manifest()) {
        if (f.kind != kind) continue;
        // A missing file is reported here and the check is not called, so checks may assume that
        // the path exists.
        if (!std::filesystem::exists(diskPath(f, f.path))) {
            failed.push_back(f.path + ": missing");
            continue;
        }
        const std::string error = check(f);
        if (!error.empty()) failed.push_back(f.path + ": " + error);
    }
    return failed;
}

// The expected result of failures(). As a named vector it gives EXPECT_EQ two operands of the same
// type, and gtest prints the offending entries when they differ.
const std::vector<std::string> kNone;

TEST_F(AssetPackManifest, EveryImageDecodesAtHalfItsDesignSize) {
    EXPECT_EQ(failures(Kind::Image,
                       [](const PackFile& f) {
                           assettest::ImageInfo info;
                           std::string error = assettest::checkImage(diskPath(f, f.path), &info);
                           // Halves are rounded away from zero: a design width of 270 gives 135
                           // pixels, and 525 gives 262.5 and so 263. The generator has to round
                           // the same way for odd sizes to match.
                           const int w = static_cast<int>(std::lround(f.width * 0.5f));
                           const int h = static_cast<int>(std::lround(f.height * 0.5f));
                           // The size is compared only when decoding succeeded, so a decoding
                           // error is not replaced by a misleading size message.
                           if (error.empty() && (info.width != w || info.height != h)) {
                               error = "is " + std::to_string(info.width) + "x" +
                                       std::to_string(info.height) + ", not " + std::to_string(w) + "x" +
                                       std::to_string(h);
                           }
                           return error;
                       }),
              kNone);
}

// Design size of a frame as the catalog draws it.
std::pair<double, double> designSize(const std::string& sheet, const std::string& frame) {
    for (const assetgen::Art& art : assetgen::artCatalog()) {
        // The catalog holds sheet names without an extension while callers pass a file name, so
        // "5" in the catalog matches "5.plist" here.
        if (art.sheet + ".plist" == sheet && art.name == frame) return {art.width, art.height};
    }
    // A frame the catalog does not know gets size zero, so a frame with a real size then fails the
    // caller's comparison instead of passing unnoticed.
    return {0, 0};
}

// Loads each sheet and compares the sizes it reports, in points, with the catalog. The rotated
// count gathered on the way shows that the data includes rotated frames at all.
TEST_F(AssetPackManifest, EverySheetLoadsWithItsFramesAtTheirDesignSizes) {
    int rotated = 0;
    EXPECT_EQ(
        failures(Kind::Sheet,
                 [&rotated](const PackFile& f) {
                     assettest::SheetInfo info;
                     std::string error =
                         assettest::checkSheet(diskPath(f, f.path), f.frames, f.texture, &info);
                     // A sheet without frames would pass the size loop below without a single
                     // comparison, so it is made an error here.
                     if (error.empty() && info.frames == 0) error = "packs no frame";
                     for (const auto& [name, size] : info.sizes) {
                         // Keeps what follows the last slash, so "sd/5.plist" becomes "5.plist". A
                         // path without a slash stays whole, because npos + 1 wraps to 0.
                         const auto design = designSize(f.path.substr(f.path.rfind('/') + 1), name);
                         // The test for an empty error keeps the first problem found; later frames
                         // of the same sheet do not overwrite it.
                         if (error.empty() && (size.first != design.first || size.second != design.second)) {
                             error = name + " shows at " + std::to_string(size.first) + "x" +
                                     std::to_string(size.second) + " points";
                         }
                     }
                     rotated += info.rotated;
                     return error;
                 }),
        kNone);
    // Without this, a packer that stopped rotating frames would leave rotation untested while the
    // size checks stayed green.
    EXPECT_GT(rotated, 0) << "no sheet stores a frame rotated";
}

// Scaled frames sample a pixel beyond their edge: it must be their own colour, never a neighbour's.
TEST_F(AssetPackManifest, EveryFrameOfEverySheetIsExtrudedAndApartFromTheNext) {
    EXPECT_EQ(failures(Kind::Sheet,
                       [](const PackFile& f) {
                           std::string error =
                               assettest::checkSheet(diskPath(f, f.path), f.frames, f.texture);
                           // checkExtruded is given frame names and no path, so the sheet has to
                           // be loaded by checkSheet first. A loading error is returned in its
                           // place.
                           return error.empty() ? assettest::checkExtruded(f.frames) : error;
                       }),
              kNone);
}

TEST_F(AssetPackManifest, NoFrameNameIsPackedByTwoSheets) {
    // All sheets share the engine's one frame cache, where a second sheet would replace the frame.
    std::map<std::string, std::string> owner;
    for (const PackFile& f : assetgen::manifest()) {
        if (f.kind != Kind::Sheet) continue;
        for (const std::string& frame : f.frames) {
            // emplace leaves an existing entry alone. On a clash fresh is false and the iterator
            // points to the earlier owner, so the message can name both sheets.
            auto [it, fresh] = owner.emplace(frame, f.path);
            EXPECT_TRUE(fresh) << frame << " is in " << it->second << " and " << f.path;
        }
    }
}

TEST_F(AssetPackManifest, ReelSymbolFramesAreExactlyTheirCellsHigh) {
    // A cell is 270 x 262.5 points, a two-cell symbol 270 x 525, whatever the content scale.
    for (const PackFile& f : assetgen::manifest()) {
        // The slash in front of the name keeps sheets such as "15.plist" from matching.
        if (f.kind != Kind::Sheet || f.path.find("/5.plist") == std::string::npos) continue;
        assettest::SheetInfo info;
        ASSERT_EQ(assettest::checkSheet(diskPath(f, f.path), f.frames, f.texture, &info), "");
        // Guards the loop below: with frames missing from the sheet, the sizes left over could
        // still be right and the test would pass.
        ASSERT_EQ(info.sizes.size(), 13u);
        for (const auto& [name, size] : info.sizes) {
            // Symbols 8 and 9 of this sheet cover two cells, so their height is 2 x 262.5 = 525
            // points; the other eleven must be 262.5.
            const bool tall = name == "s5-8.png" || name == "s5-9.png";
            EXPECT_DOUBLE_EQ(size.first, 270) << name;
            EXPECT_DOUBLE_EQ(size.second, tall ? 525 : 262.5) << name;
        }
        // The test ends at the first matching sheet. Getting past the loop means that none was
        // found, which is the failure below.
        return;
    }
    FAIL() << "5.plist is not in the manifest";
}

// Pictures that are both a file and a frame: the frame, unpacked as a reader of the sheet format does
// (offset, trimming, rotation), must give back the file's pixels exactly.
TEST_F(AssetPackManifest, FramesUnpackToTheSamePicturesAsTheirFiles) {
    int checked = 0, rotated = 0;
    for (const assetgen::Art& art : assetgen::artCatalog()) {
        // Half the design size must be a whole number of pixels on both sides. 270 x 524 passes
        // and gives 135 x 262; a height of 262.5 leaves 0.5 and one of 525 leaves 1, so those
        // pictures are skipped, as rounding could make file and frame differ.
        const bool whole = std::fmod(art.width, 2.0f) == 0 && std::fmod(art.height, 2.0f) == 0;
        if (!art.file || art.sheet.empty() || !whole) continue;
        // Base art lies in "sd/", packaged art in the folder of its package. The same prefix
        // serves the sheet and the single picture, which lie side by side.
        const std::string folder = art.package.empty() ? "sd/" : assetgen::packageFolder(art.package) + "/";
        // Built by hand rather than looked up in the manifest. It carries the path and the
        // package, which is what diskPath needs to choose between the pack and the scratch folder.
        const PackFile where(folder + art.sheet + ".plist", Kind::Sheet, art.package);
        // Loads the sheet first, since unpackFrame below is given only the frame's name. The list
        // holds just this one picture, so other frames of the sheet are not asked for here.
        ASSERT_EQ(assettest::checkSheet(diskPath(where, where.path), {art.name}, art.sheet + "_sheet.png"),
                  "")
            << art.name;
        int fw = 0, fh = 0, iw = 0, ih = 0;
        std::vector<unsigned> fromFrame, fromFile;
        ASSERT_EQ(assettest::unpackFrame(art.name, fw, fh, fromFrame), "") << art.name;
        ASSERT_EQ(assettest::imagePixels(diskPath(where, folder + art.name), iw, ih, fromFile), "")
            << art.name;
        // Equal sizes have to be established before the pixel loop, which uses one index for both
        // buffers. These checks are fatal for that reason.
        ASSERT_EQ(fw, iw) << art.name;
        ASSERT_EQ(fh, ih) << art.name;
        size_t differing = 0;
        for (size_t i = 0; i < fromFile.size(); ++i) {
            // Fully transparent pixels carry no colour worth comparing.
            const bool clear = (fromFile[i] >> 24) == 0 && (fromFrame[i] >> 24) == 0;
            // The top eight bits hold alpha. A pixel is ignored only when it is fully transparent
            // in both pictures; transparent in one and visible in the other counts as a
            // difference.
            if (!clear && fromFile[i] != fromFrame[i]) ++differing;
        }
        EXPECT_EQ(differing, 0u) << art.name << " in " << art.sheet;
        ++checked;
        // Counted by shape: a picture of 100 x 140 pixels adds one, because 140 is more than 130,
        // while one of 100 x 120 adds nothing.
        rotated += fh > fw * 1.3 ? 1 : 0;
    }
    // The filter at the top of the loop can skip art, so this makes sure that a fair number of
    // pictures was really compared.
    EXPECT_GT(checked, 20);
    EXPECT_GT(rotated, 0) << "no rotated frame was compared";
}

TEST_F(AssetPackManifest, EveryBitmapFontCarriesItsGlyphs) {
    EXPECT_EQ(failures(Kind::Font,
                       [](const PackFile& f) {
                           return assettest::checkFont(diskPath(f, f.path), f.glyphs, f.texture);
                       }),
              kNone);
}

TEST_F(AssetPackManifest, EveryParticleFileHasItsKeysAndTexture) {
    EXPECT_EQ(
        failures(Kind::Particle,
                 [](const PackFile& f) { return assettest::checkParticle(diskPath(f, f.path), f.texture); }),
        kNone);
}

TEST_F(AssetPackManifest, EverySoundDecodesAndMusicLoopsLast) {
    auto decodes = [](const PackFile& f) { return assettest::checkSound(diskPath(f, f.path)); };
    EXPECT_EQ(failures(Kind::Sound, decodes), kNone);
    EXPECT_EQ(failures(Kind::Music,
                       [&decodes](const PackFile& f) {
                           Mix_Music* music = Mix_LoadMUS((packRoot() + "/" + f.path).c_str());
                           // A file that cannot be loaded gets a length of 0 and so counts as too
                           // short. SDL_mixer reports an unknown duration as a negative number,
                           // which falls below the limit too.
                           const double seconds = music ? Mix_MusicDuration(music) : 0;
                           if (music) Mix_FreeMusic(music);
                           const std::string error = decodes(f);
                           // A decoding error comes before the length. The limit itself passes: a
                           // loop of exactly 4 seconds is accepted, one of 3.9 is not.
                           return !error.empty() ? error : seconds < 4 ? "a loop of less than 4 s" : "";
                       }),
              kNone);
}

TEST_F(AssetPackManifest, ArialIsATrueTypeFont) {
    EXPECT_EQ(failures(Kind::TrueType,
                       [](const PackFile& f) { return assettest::checkTrueType(diskPath(f, f.path)); }),
              kNone);
}

// Compares the listing of each archive with the manifest in both directions, so a stray entry
// fails as well as a missing one. Then it makes sure that the base pack does not hold the same
// pictures.
TEST_F(AssetPackPackages, HoldTheirArtInTheirFolderBesideAVersionFile) {
    for (const assetgen::Package& p : assetgen::packageCatalog()) {
        const auto version = reader().read(assetgen::packageVersionPath(p.key));
        ASSERT_TRUE(version) << p.key;
        EXPECT_EQ(*version, p.version);
        // The archive also lists its folder as an entry, with a trailing slash, so that entry
        // belongs to the expected set.
        std::set<std::string> expected = {assetgen::packageFolder(p.key) + "/"};
        for (const PackFile& f : assetgen::manifest()) {
            if (f.kind == Kind::Package && f.path == assetgen::packageArchivePath(p.key)) {
                // For a manifest entry of kind Package, the frames field holds the member paths of
                // the archive, not sprite frames.
                expected.insert(f.frames.begin(), f.frames.end());
            }
        }
        // The folder entry alone gives a size of 1. More than that proves that the manifest names
        // at least one file for the package, so two empty lists cannot agree.
        EXPECT_GT(expected.size(), 1u) << p.key;
        const std::vector<std::string> entries = reader().entries(p.key);
        // Compared as sets, so the order of entries in the archive does not matter.
        EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), expected) << p.key;
        for (const std::string& member : expected) {
            // Drops the package folder from the path. The folder entry itself leaves an empty
            // name, which is skipped below because there is no file to look for.
            const std::string name = member.substr(member.find('/') + 1);
            if (!name.empty()) {
                EXPECT_FALSE(reader().read("sd/" + name)) << name << " is also in the base pack";
            }
        }
    }
}

TEST_F(AssetPackPackages, ArchivesDoNotDependOnWhenTheyWereWritten) {
    // Fixed entry dates: an archive's bytes depend only on what it holds.
    for (const assetgen::Package& p : assetgen::packageCatalog()) {
        const auto zip = reader().read(assetgen::packageArchivePath(p.key));
        // The fixed part of a ZIP local header is 30 bytes long, so this makes the reads at
        // offsets 10 to 13 valid. They belong to the first entry, whose header opens the archive.
        ASSERT_TRUE(zip && zip->size() > 30) << p.key;
        // Local header: modification time and date at offsets 10 and 12 (DOS format, 1980-01-01 00:00).
        EXPECT_EQ(static_cast<unsigned char>((*zip)[10]) | static_cast<unsigned char>((*zip)[11]) << 8, 0)
            << p.key;
        // Two bytes, low one first; the casts keep values above 127 from turning negative. A DOS
        // date is (year - 1980) x 512 + month x 32 + day, so 1980-01-01 gives 0 + 32 + 1 = 33,
        // which is 0x21.
        EXPECT_EQ(static_cast<unsigned char>((*zip)[12]) | static_cast<unsigned char>((*zip)[13]) << 8, 0x21)
            << p.key;
    }
}

TEST_F(AssetPackRemoteConfiguration, CarriesTheSettingsAndARefundForTheTestDevice) {
    const auto text = reader().read(assetgen::kRemoteConfigFile);
    ASSERT_TRUE(text);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(*text);
    ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    for (const char* key : {"ld", "ios_fb_show", "auo", "srv", "amazon", "jr", "amz_video", "ver"}) {
        // A missing key yields a null value, which is not an integer, so absence and a wrong type
        // are both caught here.
        EXPECT_TRUE(root[key].isInt()) << key;
    }
    EXPECT_GT(root["ver"].asInt(), 0);
    // The placeholder must still stand in the generated file, unreplaced; this compares with its
    // literal text and not with a real folder.
    EXPECT_EQ(root["httpsrv"].asString(),
              std::string("file://") + assetgen::kPackRootPlaceholder + "/packages/");
    const Json::Value refund = root[assetgen::kTestDeviceId];
    for (const char* key : {"cp", "bt", "xp"}) {
        // The amounts are stored as strings, not numbers. This check is fatal because asCString on
        // the next line needs a string.
        ASSERT_TRUE(refund[key].isString()) << key;
        // atoll returns 0 for text that does not start with a number, so such text fails just as a
        // zero amount does.
        EXPECT_GT(std::atoll(refund[key].asCString()), 0) << key;
    }
}

// Names the game uses, listed from its own rules, not from the generator's catalog.
struct Lookup {
    // Keyed by bare file name, without the folder, because the game's names do not tell whether a
    // picture comes from the base pack or a package.
    std::set<std::string> files;                          // pictures written as files, base pack or package
    // The key is the sheet's file name with its extension, such as "war.plist", so callers have to
    // pass the extension too.
    std::map<std::string, std::set<std::string>> frames;  // sheet -> frame names
    std::set<std::string> paths;                          // every path of the manifest
};

const Lookup& lookup() {
    // Built from the manifest alone, without touching the disk. The rule tests thus show that a
    // name is listed; the manifest tests above show that listed files exist and load.
    static const Lookup l = [] {
        Lookup result;
        for (const PackFile& f : assetgen::manifest()) {
            result.paths.insert(f.path);
            if (f.kind == Kind::Image) result.files.insert(f.path.substr(f.path.rfind('/') + 1));
            if (f.kind == Kind::Sheet) {
                const std::string stem = f.path.substr(f.path.rfind('/') + 1);
                // insert adds to what is there, so sheets with the same file name in different
                // folders share one set of frames.
                result.frames[stem].insert(f.frames.begin(), f.frames.end());
            }
        }
        return result;
    }();
    return l;
}

// Both ends are included and numbers are not padded: "loading", 1, 13 gives loading1.png to
// loading13.png when the suffix is ".png". If from is greater than to, the list is empty and a
// caller that loops over it checks nothing.
std::vector<std::string> sequence(const std::string& prefix, int from, int to, const std::string& suffix) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) names.push_back(prefix + std::to_string(n) + suffix);
    return names;
}

bool isFrameOf(const std::string& name, const std::string& sheet) {
    auto it = lookup().frames.find(sheet);
    // An unknown sheet gives false. find is used because the index is const, where operator[] on a
    // map is not available.
    return it != lookup().frames.end() && it->second.count(name);
}

// For names that the game looks up without naming a sheet. The frames share one cache at run time,
// so it does not matter which sheet holds them.
bool isAnyFrame(const std::string& name) {
    for (const auto& [sheet, names] : lookup().frames) {
        if (names.count(name)) return true;
    }
    return false;
}

void expectFrames(const std::vector<std::string>& names, const std::string& sheet) {
    // Non-fatal, so one run lists all the names that are missing from the sheet.
    for (const std::string& n : names) EXPECT_TRUE(isFrameOf(n, sheet)) << n << " in " << sheet;
}

TEST_F(AssetPackRules, FramesBuiltByNameAreInTheirSheets) {
    expectFrames(sequence("loading", 1, 13, ".png"), "loadingeffect.plist");
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "speedeffect" + std::to_string(n) + ".png";
        // The eight frames are spread over two sheets, so either one may hold a given number.
        EXPECT_TRUE(isFrameOf(name, "speedeffect1.plist") || isFrameOf(name, "speedeffect2.plist")) << name;
    }
    using rules = korvel::machine_rules;
    // The machine range and the symbol codes come from the game's own rules. Widening the range
    // there makes this test ask for the new sheets and their symbols without a change here.
    for (int m = rules::first_machine; m <= rules::last_machine; ++m) {
        // Symbol frames are numbered from 1 and named after their machine, so machine 5 asks for
        // s5-1.png onwards in 5.plist. The puzzle machine runs up to puzzle_code, the others up to
        // bonus_code.
        expectFrames(sequence("s" + std::to_string(m) + "-", 1,
                              m == rules::puzzle_machine ? rules::puzzle_code : rules::bonus_code, ".png"),
                     std::to_string(m) + ".plist");
    }
    expectFrames(sequence("war_evil", 1, 6, ".png"), "war.plist");
    expectFrames({"war_mover.png"}, "war.plist");
    expectFrames(sequence("gbeffect_", 1, 10, ".png"), "speicalsale.plist");
    expectFrames(sequence("kingcircle", 1, 16, ".png"), "kingcircle.plist");
    expectFrames(sequence("kingfont", 1, 16, ".png"), "kingfont.plist");
    expectFrames(sequence("sel_splash", 1, 10, ".png"), "sel_splash.plist");
    expectFrames(sequence("sel_lbl", rules::first_machine, rules::last_machine, ".png"), "sel.plist");
    expectFrames({"sel_name.png", "sel_btn_bg.png", "sel_mask.png", "sel_wing.png", "sel_btn_canplay.png",
                  "sel_btn_play.png"},
                 "sel.plist");
    expectFrames(sequence("puzzle", 1, 7, ".png"), "puzzles.plist");
    // The empty prefix gives plain digits, 0.png to 9.png.
    expectFrames(sequence("", 0, 9, ".png"), "0.plist");
    expectFrames({"btn_opt.png", "img_coins_bg.png", "img_gems_bg.png", "btn_buy.png", "btn_home.png",
                  "btn_boost.png", "btn_playtable.png", "btn_king.png"},
                 "title1.plist");
    for (const char* name :
         {"btn_leaderboard.png", "btn_install_apps.png", "btn_facebook.png", "btn_speedup.png",
          "btn_speedup_dis.png", "btn_video.png", "btn_paytable_lobby.png", "btn_spin_lobby.png",
          "btn_spin_lobby_dis.png", "install_tips.png", "video_tips1.png", "video_tips2.png", "timer_bar.png",
          "img_chestbox_lobby.png", "cg_chestbox_opened.png", "specialsale_bar.png", "sel2_mask.png"}) {
        // These names are not tied to a sheet, so moving one of them from one sheet to another
        // keeps this check valid.
        EXPECT_TRUE(isAnyFrame(name)) << name << " is not a sprite frame";
    }
}

TEST_F(AssetPackRules, FilesBuiltByNameArePresent) {
    std::vector<std::string> files = {"img_title_bg.png", "level_bg.png",      "puzzle_bg.png",
                                      "btn_spin_nor.png", "btn_spin_auto.png", "btn_spin_free.png"};
    for (auto* list : {new std::vector<std::string>(sequence("selbg1_", korvel::machine_rules::first_machine,
                                                             korvel::machine_rules::last_machine, ".png")),
                       new std::vector<std::string>(sequence("selbg2_", 1, 4, ".png")),
                       new std::vector<std::string>(sequence("cg_type", 0, 2, ".png")),
                       new std::vector<std::string>(sequence("lobby1_", 1, 4, ".jpg")),
                       new std::vector<std::string>(sequence("lobby2_", 1, 4, ".jpg"))}) {
        files.insert(files.end(), list->begin(), list->end());
        delete list;
    }
    // Here a sprite frame of the same name is not enough: the picture has to be in the manifest as
    // an image file of its own.
    for (const std::string& f : files) EXPECT_TRUE(lookup().files.count(f)) << f;
    // Named by rule without saying file or frame: either will do.
    std::vector<std::string> pictures = {"X2.png",      "X3.png",      "X5.png",      "X10.png",
                                         "img_pk0.png", "img_pk1.png", "img_pkx.png", "img_pt3.png"};
    // Two pictures for each machine in the range, so machine 5 needs img_pt1_5.png and
    // img_pt2_5.png.
    for (int m = korvel::machine_rules::first_machine; m <= korvel::machine_rules::last_machine; ++m) {
        pictures.push_back("img_pt1_" + std::to_string(m) + ".png");
        pictures.push_back("img_pt2_" + std::to_string(m) + ".png");
    }
    for (const std::string& p : sequence("war_road", 1, 3, ".png")) pictures.push_back(p);
    for (const std::string& p : sequence("sel2_name", 1, 4, ".png")) pictures.push_back(p);
    for (const std::string& p : pictures) EXPECT_TRUE(lookup().files.count(p) || isAnyFrame(p)) << p;
}

TEST_F(AssetPackRules, EveryPictureTheScreensNameIsAFileOrAFrame) {
    // The lookup is exact, so spellings such as boold_bar.png, gitfbox.png and
    // speicalsale_title.png are part of the contract. Correcting one here or in the art alone
    // would break the match.
    static const char* names[] = {"10freespin.png",
                                  "5akind.png",
                                  "bonus1_bg.jpg",
                                  "bonus1_box.png",
                                  "bonus1_box_open.png",
                                  "bonus1_title.png",
                                  "bonus1_winbg.png",
                                  "boold_bar.png",
                                  "boold_bg.png",
                                  "bootst_bg.png",
                                  "btn_boost10.png",
                                  "btn_boost2.png",
                                  "btn_boost3.png",
                                  "btn_boost5.png",
                                  "btn_buyboost.png",
                                  "btn_buynow.png",
                                  "btn_cancel.png",
                                  "btn_cancelboost.png",
                                  "btn_close.png",
                                  "btn_connection_ok.png",
                                  "btn_dec_bet.png",
                                  "btn_double.png",
                                  "btn_inc_bet.png",
                                  "btn_next_time.png",
                                  "btn_nothanks.png",
                                  "btn_option_email.png",
                                  "btn_option_rate.png",
                                  "btn_paytable_back.png",
                                  "btn_paytable_next.png",
                                  "btn_paytable_pre.png",
                                  "btn_quit.png",
                                  "btn_rate.png",
                                  "btn_takewin.png",
                                  "btn_tapblack.png",
                                  "btn_tapred.png",
                                  "btn_try_again.png",
                                  "btn_unlock.png",
                                  "cg_bar.png",
                                  "cg_bar_bg.png",
                                  "cg_bar_rules.png",
                                  "cg_bar_star.png",
                                  "cg_bg.jpg",
                                  "cg_chestbox_closed.png",
                                  "cg_circle.png",
                                  "cg_title.png",
                                  "coin-s.png",
                                  "coin.png",
                                  "exp.png",
                                  "game3_bg.png",
                                  "gem.png",
                                  "gitfbox.png",
                                  "img_Congratulations_title.png",
                                  "img_arrow12.png",
                                  "img_arrow21.png",
                                  "img_avatar_default.png",
                                  "img_avatar_mask.png",
                                  "img_bet_bg.png",
                                  "img_bg.jpg",
                                  "img_chestbox_light.png",
                                  "img_coins_selection.png",
                                  "img_connection_content.png",
                                  "img_connection_title.png",
                                  "img_dialog_bg.png",
                                  "img_dialog_bg_small.png",
                                  "img_doublegame_bg.jpg",
                                  "img_doubletimes.png",
                                  "img_doubletips.png",
                                  "img_doubletitle.png",
                                  "img_doublewin_bg.png",
                                  "img_gamequit_content.png",
                                  "img_gamequit_content2.png",
                                  "img_gamequit_title.png",
                                  "img_gift.png",
                                  "img_king_title.png",
                                  "img_label_mask.png",
                                  "img_loading_bg.png",
                                  "img_option_content.png",
                                  "img_option_title.png",
                                  "img_paytable_title.png",
                                  "img_puzzleComplete_content.png",
                                  "img_puzzle_content.png",
                                  "img_puzzle_full.png",
                                  "img_rate_content.png",
                                  "img_rate_title.png",
                                  "img_sbpaytable_content.png",
                                  "img_speedup_content.png",
                                  "img_speedup_title.png",
                                  "img_speicalsale_context.png",
                                  "img_speicalsale_timerbg.png",
                                  "img_speicalsale_title.png",
                                  "img_speicalsale_titlebg.png",
                                  "img_store_title.png",
                                  "img_title.png",
                                  "img_unlockworld_context.png",
                                  "img_unlockworld_title.png",
                                  "img_win_bg.png",
                                  "img_win_des1.png",
                                  "img_win_des2.png",
                                  "kill_effect.png",
                                  "level_prg_bar.png",
                                  "level_reel.png",
                                  "level_tips0.png",
                                  "level_tips1.png",
                                  "level_tips_here.png",
                                  "levelup_bg.png",
                                  "levelup_circle.png",
                                  "lobby_panel.png",
                                  "megawin.png",
                                  "panel2_bg.png",
                                  "puzzle_symbol.png",
                                  "sel2_btn_soon.png",
                                  "sel2_floor.png",
                                  "sel2_upper.png",
                                  "slots1_bg.png",
                                  "slots1_bg_flower.png",
                                  "slots3_bg.png",
                                  "speicalsale_title.png",
                                  "spin_down.png",
                                  "spin_up.png",
                                  "toggle_off.png",
                                  "toggle_on.png",
                                  "war_bg.png",
                                  "war_mover_bg.png",
                                  "img_coins_bg.png",
                                  "img_gems_bg.png"};
    // A name may be served by a file or by a frame, so art can move into a sheet or out of it
    // without changing this list.
    for (const char* n : names) EXPECT_TRUE(lookup().files.count(n) || isAnyFrame(n)) << n;
}

TEST_F(AssetPackRules, SheetsFontsParticlesAndSoundsThatTheScreensLoadArePresent) {
    for (const char* sheet : {"panel2",
                              "circles",
                              "speedeffect1",
                              "speedeffect2",
                              "1",
                              "2",
                              "3",
                              "4",
                              "5",
                              "6",
                              "loadingeffect",
                              "sel2_mask",
                              "speicalsale",
                              "panel1",
                              "0",
                              "sel",
                              "sel_splash",
                              "level_tips",
                              "sel2_pannels",
                              "sel2_btn_effects",
                              "title1",
                              "puzzles",
                              "war",
                              "kingcircle",
                              "kingfont"}) {
        // The list holds names without extension while the index is keyed by file name, so the
        // extension is added before the lookup.
        EXPECT_TRUE(lookup().frames.count(std::string(sheet) + ".plist")) << sheet << ".plist";
    }
    for (const char* font : {"fnt-coins", "fnt-level", "fnt-fs", "fnt-bet", "fnt-bwin", "fnt-bshow",
                             "fnt-levelup", "fnt-card2", "fnt-timer", "fnt-wild"}) {
        // Fonts, the TrueType file and particles are looked up by full manifest path, so these
        // also have to lie in the right folder and not merely exist somewhere.
        EXPECT_TRUE(lookup().paths.count(std::string("sd/") + font + ".fnt")) << font;
    }
    EXPECT_TRUE(lookup().paths.count("arial.ttf"));
    for (const char* particle : {"psx_spinwin", "psx_pq", "psx_firefly", "psx_fire_star", "psx_cb_coins",
                                 "psx_bubbles", "psx_evilblood", "mr", "psx_levelup"}) {
        EXPECT_TRUE(lookup().paths.count(std::string("psx/") + particle + ".plist")) << particle;
    }
    // Played by short name: the name plus ".mp3", found directly or through the "sfx" search path.
    for (const char* sound : {"sfx/button",
                              "button",
                              "sfx/active_auto",
                              "sfx/no_money",
                              "spin",
                              "spin_fs",
                              "spin_win",
                              "spinwin_m",
                              "bonus_voice",
                              "bonus_splash",
                              "fs_tips",
                              "sfx/exp",
                              "sfx/coins_fly",
                              "sfx/stop1",
                              "sfx/stop_sp",
                              "sfx/stop_speed",
                              "sfx/buyitnow",
                              "buyitnow",
                              "buy",
                              "sfx/sp_roll",
                              "sfx/sp_coins",
                              "sfx/coins_get_short",
                              "sfx/coins_get_mid",
                              "coins_get_mid",
                              "sfx/coins_get_long",
                              "fly_coin",
                              "sfx/dialog_dismiss",
                              "sfx/congrats",
                              "congrats",
                              "congrats_fs",
                              "win",
                              "sfx/win",
                              "megawin",
                              "sfx/fiveofkind",
                              "sfx/freespin",
                              "sfx/levelup",
                              "sfx/lose",
                              "sfx/kill",
                              "sfx/evil_dismiss",
                              "sfx/sword",
                              "exp_circle",
                              "get_star",
                              "bubbles",
                              "icon_fly",
                              "sfx/bg1",
                              "lobby2",
                              "bonus_bg"}) {
        // soundPath turns the short name into the path used in the manifest, so names with and
        // without the "sfx/" prefix can stand in one list.
        EXPECT_TRUE(lookup().paths.count(assetgen::soundPath(sound))) << sound;
    }
}

// Runs the generator again into a fresh folder and compares every file with the built pack.
TEST_F(AssetPackGeneration, WritesTheSameBytesFromTheSameSource) {
    namespace fs = std::filesystem;
    const testsupport::TempDir temp{"assetgen-again", testsupport::TempDir::Writable::No};
    const fs::path again = temp.root() / "pack";
    // These strings own the text that argv points into. They must outlive the spawn call and must
    // not be changed after the pointers are taken.
    std::vector<std::string> args = {ASSETGEN_EXE,
                                     "--out",
                                     again.string(),
                                     "--bold-font",
                                     ASSETGEN_BOLD_FONT,
                                     "--regular-font",
                                     ASSETGEN_REGULAR_FONT,
                                     "--arial",
                                     ASSETGEN_ARIAL_FONT,
                                     "--sox",
                                     ASSETGEN_SOX,
                                     "--jobs",
                                     "2"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer, as exec does.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The call returns an error number directly and 0 on success. The program is given by path,
    // without a search through PATH, and gets this process's environment.
    ASSERT_EQ(posix_spawn(&pid, ASSETGEN_EXE, nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit code is meaningful only after a normal exit, so that is tested first; a generator
    // killed by a signal fails here as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(packRoot())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), packRoot());
        std::ifstream a(entry.path(), std::ios::binary), b(again / relative, std::ios::binary);
        // A file that the second run did not write leaves the stream in a failed state. Stopping
        // here gives a clearer message than a comparison with an empty stream would.
        ASSERT_TRUE(b) << relative << " not written again";
        // The form with four iterators also compares lengths, so a file that is merely a prefix of
        // the other counts as different. Both streams are binary, so no byte is translated.
        EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                               std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()))
            << relative << " differs";
        ++compared;
    }
    // Keeps an empty or nearly empty pack folder from passing without comparisons. The bound is
    // loose because packaged files lie inside archives and are not met one by one: with 300
    // manifest entries, at least 151 files must have been compared.
    EXPECT_GT(compared, assetgen::manifest().size() / 2);
}

}  // namespace
