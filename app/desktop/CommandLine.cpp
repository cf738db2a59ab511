/*
 * Turns the words of the command line into one LaunchOptions, or into a message that says why it
 * can't. The parse loop takes one flag at a time: it checks the name, finds the value (after '='
 * or in the next word), refuses repeats and hands the pair to _apply, which leans on the small
 * text parsers at the top. Once the words are used up, a default is filled in for the layout check
 * and _checkCombination judges the flags together. The work happens on a local copy, so the
 * caller's options change only on success. The first problem found ends the parse.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "SceneName.h"

namespace {

// parseReels demands exactly this many reels; the error text and the usage spell the number out by
// hand, so they change with it.
constexpr int kReels = 5;
// Also small enough that the casts to int in parseSize lose nothing. The message for --size
// repeats the number.
constexpr int kMaxFrameSide = 8192;

// The first character has to be a digit because strtoull itself would skip leading blanks and take
// a sign: "-1" would come back as a huge positive number. The end test refuses leftovers ("12x")
// and errno refuses overflow. On failure *out is untouched.
bool parseUnsigned(const std::string& text, unsigned long long* out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // strtoull sets errno on overflow but never clears it, so an old error would make a good
    // number look bad.
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *out = value;
    return true;
}

// strtod also reads "inf" and "nan", hence the isfinite test: nan would slip past value <= 0, as
// any comparison with it is false. Text with no number in it leaves end at its first character and
// fails there. Zero is refused because 0 seconds stands for no limit in LaunchOptions.
bool parseSeconds(const std::string& text, double* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0) return false;
    *out = value;
    return true;
}

// Splits at the first 'x': "960x640" gives 960 and 640, while "960x640x2" leaves "640x2" for the
// height, which parseUnsigned refuses, as it does an empty side. Width and height are written
// together or not at all.
bool parseSize(const std::string& text, int* width, int* height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), &w) || !parseUnsigned(text.substr(x + 1), &h)) return false;
    if (w == 0 || h == 0 || w > kMaxFrameSide || h > kMaxFrameSide) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// "R1;R2;R3;R4;R5", each reel a comma list of symbol codes from top to bottom.
bool parseReels(const std::string& text, std::vector<std::string>* out) {
    // Filled apart from *out, so that a bad fifth reel does not leave four good ones behind.
    std::vector<std::string> reels;
    std::stringstream all(text);
    std::string reel;
    while (std::getline(all, reel, ';')) {
        std::stringstream codes(reel);
        std::string code;
        int count = 0;
        while (std::getline(codes, code, ',')) {
            unsigned long long value = 0;
            // Codes run from 1 to 99. The number is only checked; the reel is kept as the text
            // that was given. An empty code, as in "3,,4", fails in parseUnsigned.
            if (!parseUnsigned(code, &value) || value == 0 || value > 99) return false;
            ++count;
        }
        // getline yields no empty piece after a final separator, so "3,4," reads as two codes and
        // the trailing comma has to be looked for here. The count comes first: an empty reel, as
        // in "1;;2", has no last character to ask for.
        if (count == 0 || reel.back() == ',') return false;
        reels.push_back(reel);
    }
    // For the same reason "1;2;3;4;5;" counts five reels, and only the last character gives it
    // away. Five reels mean that the text is not empty, so back() may be called.
    if (static_cast<int>(reels.size()) != kReels || text.back() == ';') return false;
    *out = reels;
    return true;
}

}  // namespace

bool CommandLine::parse(int argc, const char* const* argv, LaunchOptions* out, std::string* error) {
    LaunchOptions options;
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        std::string value;
        size_t equals = flag.find('=');
        // Only words with two dashes are split, at the first '=', so a value may hold more of
        // them. "-h=1" stays whole and is then unknown.
        bool inlineValue = flag.compare(0, 2, "--") == 0 && equals != std::string::npos;
        if (inlineValue) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        }
        // A stray word that no flag took as its value ends up here too.
        if (!_known(flag)) {
            *error = "unknown flag " + flag;
            return false;
        }
        // The one flag whose value may be left out. In "--scene --headless" the second word starts
        // with a dash, so it stays for the next round and the scene stays empty.
        if (flag == "--scene" && !inlineValue && (i + 1 >= argc || argv[i + 1][0] == '-')) {
            // Without a value: the beginning.
        } else if (_takesValue(flag) && !inlineValue) {
            if (i + 1 >= argc) {
                *error = flag + " needs a value";
                return false;
            }
            // Takes the next word even when it starts with a dash, so "--seconds -1" is refused as
            // a bad number of seconds, not as an unknown flag.
            value = argv[++i];
        } else if (!_takesValue(flag) && inlineValue) {
            *error = flag + " takes no value";
            return false;
        }
        // The set holds names without values, so "--seed=1 --seed 2" counts as a repeat.
        if (!seen.insert(flag).second) {
            *error = flag + " is given twice";
            return false;
        }
        if (!_apply(flag, value, &options, error)) return false;
    }
    // A layout check looks at the screen once it has come up through its loading scene.
    if (options.checkLayout && options.frames == 0 && options.seconds <= 0 && options.autospin == 0)
        options.frames = kCheckLayoutFrames;
    // Has to follow the default above: "--headless --check-layout" alone passes the rule that a
    // headless run needs a limit only because frames is 300 by now.
    if (!_checkCombination(options, error)) return false;
    *out = options;
    return true;
}

// A new flag needs its name here and a branch in _apply; with the name alone it would be accepted
// and do nothing.
bool CommandLine::_known(const std::string& flag) {
    static const std::set<std::string> flags{
        "--headless", "--help",   "-h",      "--frames",    "--seconds",      "--size",   "--data-dir",
        "--assets",   "--seed",   "--taps",  "--autospin",  "--screenshot",   "--log",    "--scene",
        "--spin",     "--record", "--level", "--device-id", "--check-layout", "--no-draw"};
    return flags.count(flag) > 0;
}

// Lists the switches; whatever is not named here takes a value. A new switch left out would
// swallow the word after it.
bool CommandLine::_takesValue(const std::string& flag) {
    return flag != "--headless" && flag != "--help" && flag != "-h" && flag != "--record" &&
           flag != "--check-layout" && flag != "--no-draw";
}

bool CommandLine::_apply(const std::string& flag, const std::string& value, LaunchOptions* out,
                         std::string* error) {
    unsigned long long number = 0;
    // Builds the message from the flag, its value and what was expected, and returns false so that
    // a branch can fail in one statement.
    auto bad = [&](const std::string& what) {
        *error = flag + " " + value + ": " + what;
        return false;
    };
    if (flag == "--headless") {
        out->headless = true;
    } else if (flag == "--help" || flag == "-h") {
        out->help = true;
    } else if (flag == "--record") {
        out->record = true;
    } else if (flag == "--no-draw") {
        out->noDraw = true;
    } else if (flag == "--check-layout") {
        out->checkLayout = true;
    } else if (flag == "--frames") {
        // Zero is refused because it means no limit in LaunchOptions; the upper bound lets the
        // number fit an unsigned.
        if (!parseUnsigned(value, &number) || number == 0 || number > 100000000ull)
            return bad("expected a frame count from 1 to 100000000");
        out->frames = static_cast<unsigned>(number);
    } else if (flag == "--seconds") {
        // The seconds are written before the upper bound is tested, which does no harm as parse
        // drops its copy on failure.
        if (!parseSeconds(value, &out->seconds) || out->seconds > 1e6)
            return bad("expected a positive number of seconds");
    } else if (flag == "--size") {
        if (!parseSize(value, &out->width, &out->height))
            return bad("expected WIDTHxHEIGHT in pixels, each 1 to 8192");
    } else if (flag == "--data-dir") {
        // An empty value can arrive as "--data-dir=", and would otherwise read as the flag not
        // being given.
        if (value.empty()) return bad("expected a folder");
        out->dataDir = value;
    } else if (flag == "--assets") {
        if (value.empty()) return bad("expected a folder");
        out->assetsDir = value;
    } else if (flag == "--seed") {
        // Zero is a valid seed, so a separate mark tells a given seed from none.
        if (!parseUnsigned(value, &out->seed)) return bad("expected a non-negative integer");
        out->seedGiven = true;
    } else if (flag == "--taps") {
        if (value.empty()) return bad("expected a file");
        out->tapsFile = value;
    } else if (flag == "--autospin") {
        if (!parseUnsigned(value, &number) || number == 0 || number > 1000000ull)
            return bad("expected a number of spins from 1 to 1000000");
        out->autospin = static_cast<unsigned>(number);
    } else if (flag == "--screenshot") {
        if (value.empty()) return bad("expected a file");
        out->screenshot = value;
    } else if (flag == "--log") {
        if (value.empty()) return bad("expected a file");
        out->logFile = value;
    } else if (flag == "--scene") {
        SceneName name;
        // The parsed name is used only for this check. The text is what is stored, and
        // DesktopApplication parses it again when it makes the first scene.
        if (!value.empty() && !SceneName::parse(value, &name))
            return bad("unknown scene (known: game:1 to game:6, lobby:1, lobby:2, " +
                       SceneName::dialogList() + ")");
        out->scene = value;
    } else if (flag == "--level") {
        if (!parseUnsigned(value, &number) || number == 0 || number > 1000ull)
            return bad("expected a level from 1 to 1000");
        out->level = static_cast<int>(number);
    } else if (flag == "--device-id") {
        if (value.empty() || value.size() > 128) return bad("expected a device id of 1 to 128 characters");
        out->deviceId = value;
    } else if (flag == "--spin") {
        if (!parseReels(value, &out->spinReels))
            return bad("expected five reels \"R1;R2;R3;R4;R5\", each a comma list of symbol codes");
    }
    return true;
}

// Reads zero and empty fields as flags not given, which holds because _apply refuses those values
// for the limits and the screenshot file.
bool CommandLine::_checkCombination(const LaunchOptions& options, std::string* error) {
    // RunController keeps a single frame limit, and in a headless run the one worked out from the
    // seconds would replace the one from --frames.
    if (options.frames > 0 && options.seconds > 0) {
        *error = "--frames and --seconds cannot both be given";
        return false;
    }
    // Nothing ends a headless run but a limit.
    if (options.headless && options.frames == 0 && options.seconds <= 0 && options.autospin == 0) {
        *error = "--headless needs --frames, --seconds or --autospin";
        return false;
    }
    if (options.checkLayout && !options.headless) {
        *error = "--check-layout needs --headless";
        return false;
    }
    // Only the offscreen frame can be read back; a window's contents are gone once shown.
    if (!options.screenshot.empty() && !options.headless) {
        *error = "--screenshot needs --headless";
        return false;
    }
    return true;
}

// The numbers in this text are typed by hand: the 960x640 default, the 300 frames of a layout
// check, the level and exit codes. Changing one in the code means changing it here. The reels are
// shown in quotes because a shell would end the command at the first ';'.
std::string CommandLine::usage() {
    return "usage: brimvale [flags]\n"
           "  --headless          no window, no input devices, no audio device\n"
           "  --frames N          run N frames, then exit\n"
           "  --seconds S         run S seconds (headless: S x 60 frames), then exit\n"
           "  --size WxH          device frame in pixels (default 960x640)\n"
           "  --data-dir DIR      writable folder (default: a per-user folder)\n"
           "  --assets PATH       asset pack: a folder, or a zip archive holding it under assets/\n"
           "                      (default: the folder generated in the build tree)\n"
           "  --seed N            seed of the random generator (default: the time)\n"
           "  --taps FILE         scripted taps and keys, one per line:\n"
           "                        TIME tap X Y\n"
           "                        TIME hold X Y SECONDS\n"
           "                        TIME key back\n"
           "                        after SCENE  (first) TIME counts from SCENE's first frame\n"
           "                      TIME in seconds from the start; X Y in points of the 1920x1280\n"
           "                      layout, origin bottom left; '#' starts a comment; SCENE as the\n"
           "                      run logs it (brimvale: scene SCENE drawn at frame F)\n"
           "  --autospin N        tap the spin button N times, each once the machine is idle, and get\n"
           "                      past the dialogs in between as a player would; without --frames\n"
           "                      or --seconds the run ends once the last spin is over; with one,\n"
           "                      leave each spin its time (its last reel lands 4.8 s after the tap,\n"
           "                      11.8 s when a scatter or bonus symbol on reels 1-4 anticipates it)\n"
           "  --spin \"R1;R2;R3;R4;R5\"  every spin is a debug spin with these reels (codes, top first);\n"
           "                      reels that award free spins award them again on every free spin,\n"
           "                      so only --frames or --seconds ends such a run\n"
           "  --screenshot FILE   PNG of the last frame at exit (with --headless)\n"
           "  --log FILE          keep the log in FILE too\n"
           "  --no-draw           run every frame but draw none (the window stays black): what the\n"
           "                      game costs without its rendering\n"
           "  --check-layout      at the last frame (default: frame 300), list every label, button\n"
           "                      or badge that overlaps another or lies partly off screen, and\n"
           "                      exit 1 when one is not in the game's table of allowed overlaps\n"
           "                      (with --headless)\n"
           "  --scene NAME        scene to open: game:1 to game:6, a machine's game scene through its\n"
           "                      loading scene, or dialog:NAME, a dialog over machine 1 (a wrong\n"
           "                      NAME lists them), or lobby:1, lobby:2, a world of the lobby\n"
           "                      through its loading scene; without NAME, or without --scene, the\n"
           "                      game starts at the beginning\n"
           "  --level N           raise the player to level N first, in a scene opened directly\n"
           "                      (development experience)\n"
           "  --device-id ID      the device id the desktop host reports (default: its own\n"
           "                      random one, kept in the data folder)\n"
           "  --record            print the player record, the pending spin, the latest 100\n"
           "                      ledger entries and the last 100 spins (\"history\") of the data\n"
           "                      folder as JSON and exit (read-only; exit code 1 when the\n"
           "                      folder holds no readable store)\n"
           "exit code: 0 when the run ended as asked, 1 when it did not, 2 for a bad command line\n";
}
