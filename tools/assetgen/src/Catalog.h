// The placeholder asset pack, described as data: what each picture looks like, where each file lands,
// which frames each sheet packs. The generator paints from it and the pack test walks it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Content scale of the low-resolution set: images hold half their design size in pixels.
constexpr float kContentScale = 0.5f;

enum class Style : std::uint8_t {
    Background,   // full-screen gradient with a soft landscape; variant picks the motif
    Panel,        // framed panel; text is an optional heading
    Button,       // rounded button with its caption
    RoundButton,  // round button with its caption
    Label,        // outlined text on transparency
    Ribbon,       // banner ribbon with text
    Symbol,       // reel symbol; variant = machine * 100 + code
    Digit,        // lobby mini-machine digit
    Coin,         // gold coin; text is stamped on it
    Gem,          // cut gem
    Star,         // five-pointed star
    Glow,         // soft radial glow
    Rays,         // rotating light rays
    Ring,         // ring (progress ring, wreath)
    Bar,          // horizontal or vertical bar
    Card,         // playing card; variant 0 red face, 1 black face, 2 back
    Chest,        // treasure chest; variant 0 closed, 1 open
    Gift,         // gift box
    Arrow,        // arrow; variant 0 right, 1 left, 2 down
    Frame,        // border with a transparent interior
    Road,         // war road; variant = road id
    Monster,      // war road enemy; variant = kind
    Puzzle,       // jigsaw piece; variant = piece number (0 = a whole picture)
    Streak,       // speed streaks over a reel; variant = animation phase
    Spinner,      // loading spinner; variant = animation phase
    Sparkle,      // glitter burst; variant = animation phase
    Splash,       // shine sweeping over a button; variant = animation phase
    Dot,          // road marker dot
    Avatar,       // player silhouette
    Flower,       // corner ornament
    Wing,         // selector wing
    Crown,        // crown with text
    Bubble,       // particle bubble
    Table,        // text table; text holds rows separated by '\n', columns by '|'
    Paylines,     // payline diagrams
    Toggle,       // option toggle; text is its state
    Particle,     // small particle texture; variant picks the shape
    Lock,         // padlock
};

struct Look {
    Style style;
    std::uint32_t color;   // 0xRRGGBB, main colour
    std::uint32_t accent;  // 0xRRGGBB, second colour
    std::string text;      // caption, heading or table
    int variant = 0;
};

// One picture. It is written as its own file, packed as a frame of a sheet, or both.
struct Art {
    std::string name;  // file or frame name, e.g. "btn_close.png"
    float width;       // design size in points
    float height;
    Look look;
    bool file;            // written as sd/<name> (or into its package)
    std::string sheet;    // sheet stem that packs it as a frame ("" = none)
    std::string package;  // package key that carries it ("" = the base pack)
};

struct Sheet {
    std::string stem;     // "panel2" -> "panel2.plist" and "panel2_sheet.png"
    std::string package;  // "" = base pack
};

struct BitmapFont {
    std::string file;       // "fnt-coins.fnt"; its page is the same stem + ".png"
    int pixelSize;          // TrueType size of the low-resolution page
    std::uint32_t color;    // top of the glyph gradient
    std::uint32_t accent;   // bottom of the glyph gradient
    std::uint32_t outline;  // outline colour
    std::string glyphs;     // every character the font carries (ASCII)
};

struct ParticleFile {
    std::string file;     // "psx_firefly.plist" in psx/
    std::string texture;  // its texture in psx/
    // key, type ("real", "integer", "string"), value, in file order
    struct Entry {
        std::string key;
        std::string type;
        std::string value;
    };
    std::vector<Entry> entries;
};

struct Sound {
    std::string name;  // short name as played, e.g. "sfx/button" or "spin"
    bool music;        // a loop for the background music
    // sox synth arguments, one segment per element; segments are played one after another
    std::vector<std::string> segments;
};

struct Package {
    std::string key;      // "qdg-3-sd"
    std::string version;  // content of its version file
};

const std::vector<Art>& artCatalog();
const std::vector<Sheet>& sheetCatalog();
const std::vector<BitmapFont>& fontCatalog();
const std::vector<ParticleFile>& particleCatalog();
const std::vector<Sound>& soundCatalog();
const std::vector<Package>& packageCatalog();

// The sample remote configuration: its file name and the placeholder the game replaces by the
// pack's own folder to reach the package server folder as a file URL.
constexpr const char* kRemoteConfigFile = "com.tenmoor.quillfen";
constexpr const char* kPackRootPlaceholder = "@ASSET_PACK_ROOT@";
constexpr const char* kTestDeviceId = "brimvale-desktop-test-device";
std::string remoteConfigText();

}  // namespace assetgen
