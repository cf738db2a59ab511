// Every file the pack names, read from the pack's folder and from the pack zipped as an app's package
// holds it (under assets/), must come out the same: bytes, image sizes, sheet frames, fonts, particles.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Manifest.h"
#include "stage/labels/BMFontConfiguration.h"
#include "stage/labels/FontCache.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/platform/ArchiveAssetSource.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/FolderAssetSource.h"
#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "tests/support/Shell.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using assetgen::Kind;

namespace {

// What the engine's loaders make of one file: a text that differs when anything differs.
std::string describe(const assetgen::PackFile& f, const std::string& full) {
    // Everything read here goes through FileUtils and the shared caches, so the asset source must
    // be set before the call.
    std::ostringstream out;
    auto& files = stage::FileUtils::getInstance();
    // An empty read leaves "bytes 0 " at the front, the text the test searches for.
    std::vector<uint8_t> bytes = files.getDataFromFile(full);
    out << "bytes " << bytes.size() << " "
        << std::hash<std::string>()(std::string(bytes.begin(), bytes.end()));
    // The slash is kept, so a page name can be appended directly. For "a/b/digits.fnt" this gives
    // "a/b/". A path without a slash gives an empty string, because npos + 1 wraps to 0.
    const std::string folder = full.substr(0, full.rfind('/') + 1);
    switch (f.kind) {
        case Kind::Image: {
            // A texture that did not load is written as -1x-1, so a failure on one side shows up
            // as a difference.
            stage::Texture2D* t = stage::TextureCache::getInstance()->addImage(full);
            out << " image " << (t ? t->getPixelsWide() : -1) << "x" << (t ? t->getPixelsHigh() : -1);
            break;
        }
        case Kind::Sheet: {
            auto* frames = stage::SpriteFrameCache::getInstance();
            // Frames of the sheet described before would otherwise be counted below and could
            // answer for a name this sheet lacks.
            frames->removeSpriteFrames();
            out << " sheet " << frames->addSpriteFramesWithFile(full) << " " << frames->getSpriteFrameCount();
            for (const std::string& name : f.frames) {
                stage::SpriteFrame* frame = frames->getSpriteFrameByName(name);
                // A frame the manifest names but the sheet lacks goes into the text by name, and
                // the remaining frames are still described.
                if (!frame) {
                    out << " no " << name;
                    continue;
                }
                const stage::Rect& r = frame->getRectInPixels();
                out << " " << name << " " << r.origin.x << "," << r.origin.y << "," << r.size.width << ","
                    << r.size.height << " r" << frame->isRotated() << " o" << frame->getOffsetInPixels().x
                    << "," << frame->getOffsetInPixels().y << " s" << frame->getOriginalSizeInPixels().width
                    << "x" << frame->getOriginalSizeInPixels().height;
            }
            break;
        }
        case Kind::Font: {
            std::string at;
            auto font = stage::FontCache::getInstance().getBMFont(full, &at);
            out << " font " << (font ? font->glyphs.size() : 0) << " pages "
                << (font ? font->pageFiles.size() : 0);
            // Page files are named relative to the font, so each one is loaded from the font's own
            // folder.
            if (font)
                for (const auto& page : font->pageFiles) {
                    stage::Texture2D* t = stage::TextureCache::getInstance()->addImage(folder + page.second);
                    out << " " << page.second << " " << (t ? t->getPixelsWide() : -1);
                }
            break;
        }
        case Kind::TrueType: {
            // SDL_ttf must be initialised before a font is opened; the test does that before its
            // loop.
            TTF_Font* font = stage::FontCache::getInstance().getTTF(full, 24, 0);
            out << " ttf " << (font ? TTF_FontHeight(font) : -1);
            break;
        }
        case Kind::Particle: {
            stage::ParticleSystem* p = stage::ParticleSystem::create(full);
            stage::Texture2D* t = p ? p->getTexture() : nullptr;
            out << " particle " << (p != nullptr) << " " << (t ? t->getPixelsWide() : -1);
            break;
        }
        // Other kinds are compared by size and hash alone.
        default:
            break;
    }
    return out.str();
}

// The zip is built once for the suite, while the asset source and caches are reset after each
// test.
class PackArchive : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        temp = new testsupport::TempDir("pack-archive", testsupport::TempDir::Writable::No);
        // The link gives the pack the name assets/ without copying it. By default zip follows
        // symbolic links, so the archive holds the files themselves under assets/.
        fs::create_directory_symlink(ASSET_PACK_DIR, temp->root() / "assets");
        const std::string command =
            "cd " + testsupport::shellQuote(temp->root().string()) + " && zip -qr pack.apk assets";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite() {
        delete temp;
        temp = nullptr;
    }
    void TearDown() override {
        // These are process-wide singletons, so whatever stayed in them would reach the tests that
        // run next.
        stage::FileUtils::getInstance().setAssetSource(nullptr);
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::FontCache::getInstance().clear();
    }
    static std::string zipPath() { return temp->path("pack.apk"); }

    // Owned by the suite and valid only between SetUpTestSuite and TearDownTestSuite; zipPath()
    // dereferences it without a check.
    static testsupport::TempDir* temp;
};

testsupport::TempDir* PackArchive::temp = nullptr;

TEST_F(PackArchive, EveryFileThePackNamesLoadsTheSameFromTheArchiveAsFromTheFolder) {
    // TTF_Init counts its calls, so it runs only when no earlier test has initialised the library.
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    auto& files = stage::FileUtils::getInstance();
    auto folder = std::make_shared<stage::FolderAssetSource>(ASSET_PACK_DIR);
    std::string error;
    auto archive = stage::ArchiveAssetSource::open(zipPath(), &error);
    ASSERT_TRUE(archive) << error;
    size_t compared = 0;
    for (const assetgen::PackFile& f : assetgen::manifest()) {
        if (!f.package.empty()) continue;  // inside a downloadable zip, not a file of the pack
        // The source is switched before each describe(), and each path begins with the root of the
        // source just set.
        files.setAssetSource(folder);
        const std::string fromFolder = describe(f, folder->root() + f.path);
        files.setAssetSource(archive);
        const std::string fromArchive = describe(f, archive->root() + f.path);
        EXPECT_EQ(fromArchive, fromFolder) << f.path;
        // The trailing space matters: "bytes 0 " does not match a file of 10 bytes, which reads
        // "bytes 10 ".
        EXPECT_EQ(fromFolder.find("bytes 0 "), std::string::npos) << f.path << " is empty or unread";
        ++compared;
    }
    // Without this count, an empty manifest would pass, since the loop would compare nothing.
    EXPECT_GT(compared, 100u);
    // Shows that the archive really served reads during the comparison.
    EXPECT_EQ(archive->getEntriesRead() > 0, true);
}

}  // namespace
