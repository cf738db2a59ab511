/*
 * Turns the command line into the fields of Options, or into one error message that names the
 * argument at fault. parse walks the arguments from left to right, splits each flag from its value
 * and hands the pair to _value, which checks the text and stores it; _shard does the same for the
 * two numbers of a share. Fields are written as the flags are met, so after a refusal the earlier
 * flags have already been stored. The required machine and the default thread count are settled
 * after the loop, once the whole line has been read.
 */
#include "Options.h"

#include <cctype>
#include <thread>

#include "korvel/machine_rules.h"

namespace slotsim {

namespace {

// usage() spells out the bet limit and the --shard message the share limit as plain digits, so a
// change here has to be made there too.
constexpr int64_t kMaxBet = 1000000;
constexpr uint64_t kMaxSpins = 100000000000ULL;
constexpr int kMaxThreads = 1024;
constexpr uint64_t kMaxShards = 100000;

// A whole decimal number within [low, high], nothing else around it.
bool readNumber(const std::string& text, uint64_t low, uint64_t high, uint64_t& value) {
    // UINT64_MAX has 20 digits; a longer text is refused whatever it holds, leading zeros
    // included.
    if (text.empty() || text.size() > 20) return false;
    uint64_t n = 0;
    for (char c : text) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests for overflow before multiplying. With n = 1844674407370955161 a digit 5 still
        // gives UINT64_MAX, while for a digit 6 the quotient is one less than n and the number is
        // refused.
        if (n > (UINT64_MAX - digit) / 10) return false;
        n = n * 10 + digit;
    }
    if (n < low || n > high) return false;
    // Written only on success, so a refused text leaves the caller's variable as it was.
    value = n;
    return true;
}

// Has to list the same flags as the branches of _value: one listed here without a branch there
// would be stored as the window.
bool takesValue(const std::string& flag) {
    for (const char* known : {"--machine", "--level", "--bet", "--spins", "--seed", "--threads", "--window",
                              "--engine", "--rng", "--shard", "--plot"}) {
        if (flag == known) return true;
    }
    return false;
}

}  // namespace

bool Options::_value(const std::string& flag, const std::string& text, std::string& error) {
    uint64_t n = 0;
    // Returns false itself, so a branch can set the message and leave in one statement.
    const auto fail = [&](const std::string& expected) {
        error = "bad value for " + flag + ": \"" + text + "\" (expected " + expected + ")";
        return false;
    };
    if (flag == "--machine") {
        using rules = korvel::machine_rules;
        if (!readNumber(text, rules::lobby_machine, rules::last_machine, n))
            return fail("a machine from " + std::to_string(rules::lobby_machine) + " to " +
                        std::to_string(rules::last_machine));
        machine = static_cast<int>(n);
    } else if (flag == "--level") {
        if (!readNumber(text, 1, 1000, n)) return fail("a level from 1 to 1000");
        level = static_cast<int>(n);
    } else if (flag == "--bet") {
        if (!readNumber(text, 1, kMaxBet, n))
            return fail("a bet per line from 1 to " + std::to_string(kMaxBet));
        bet = static_cast<int64_t>(n);
    } else if (flag == "--spins") {
        if (!readNumber(text, 1, kMaxSpins, n))
            return fail("a spin count from 1 to " + std::to_string(kMaxSpins));
        spins = n;
    } else if (flag == "--seed") {
        // The range is all of uint64_t, so only a non-digit, an empty text or an overflow is
        // refused.
        if (!readNumber(text, 0, UINT64_MAX, n)) return fail("a whole number");
        seed = n;
    } else if (flag == "--threads") {
        if (!readNumber(text, 1, kMaxThreads, n))
            return fail("a thread count from 1 to " + std::to_string(kMaxThreads));
        threads = static_cast<int>(n);
    } else if (flag == "--engine") {
        if (text != "fast" && text != "reference") return fail("fast or reference");
        reference = text == "reference";
    } else if (flag == "--rng") {
        if (text != "game" && text != "xoshiro") return fail("game or xoshiro");
        rng = text;
    } else if (flag == "--shard") {
        if (!_shard(text)) return fail("K/N, a share K from 1 to N of N from 1 to 100000");
    } else if (flag == "--plot") {
        // Asks for more than the ending alone: "a.svg" passes, ".svg" does not. The comparison is
        // case-sensitive.
        const auto ends = [&](const std::string& tail) {
            return text.size() > tail.size() &&
                   text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (!ends(".svg") && !ends(".png")) return fail("a file name ending in .svg or .png");
        plot = text;
    } else {
        // Only --window gets here, since parse lets no flag through that takesValue does not know.
        // Its text is stored unchecked.
        windowMode = true;
        window = text;
    }
    return true;
}

bool Options::_shard(const std::string& text) {
    const size_t slash = text.find('/');
    uint64_t k = 0, n = 0;
    // N is read first because it is the upper limit for K: "3/8" gives 3 of 8, "9/8" fails on K.
    // Neither field changes unless both numbers pass.
    if (slash == std::string::npos || !readNumber(text.substr(slash + 1), 1, kMaxShards, n) ||
        !readNumber(text.substr(0, slash), 1, n, k))
        return false;
    shardIndex = static_cast<int>(k);
    shardCount = static_cast<int>(n);
    return true;
}

bool Options::parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        // Compared as a whole, so "--json=1" is no match here and ends below as an unknown flag.
        if (flag == "--json" || flag == "--exact") {
            (flag == "--json" ? json : exact) = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            // Leaves before the final checks, so help works without --machine; threads may then
            // still be 0.
            help = true;
            return true;
        }
        if (flag.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + flag + "\"";
            return false;
        }
        std::string text;
        // The first '=' splits the argument; later ones stay in the value.
        const size_t equals = flag.find('=');
        const bool inline_value = equals != std::string::npos;
        if (inline_value) {
            text = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        }
        if (!takesValue(flag)) {
            error = "unknown flag " + flag;
            return false;
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            // The step of i keeps the loop from reading the value again as a flag.
            text = args[++i];
        }
        if (!_value(flag, text, error)) return false;
    }
    // The default is -1, because 0 is a real choice, the lobby's machine.
    if (machine < 0) {
        error = "--machine is required";
        return false;
    }
    // hardware_concurrency may return 0 when the count is unknown; at least one thread is then
    // used.
    if (threads == 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return true;
}

std::string Options::usage() {
    return "usage: slotsim --machine N [--level L] [--bet B] [--spins S] [--seed X] [--threads T]\n"
           "               [--engine fast|reference] [--rng game|xoshiro] [--shard K/N] [--plot FILE]\n"
           "               [--json]\n"
           "       slotsim merge SHARD.json... (the shards' --json reports; prints the whole run's)\n"
           "       slotsim --machine N --exact [--level L] [--json]\n"
           "       slotsim --machine N --window \"R1;R2;R3;R4;R5\" [--level L] [--bet B] [--json]\n"
           "  --machine N   1 to " +
           std::to_string(korvel::machine_rules::last_machine) +
           " the game machines, 0 the lobby's mini machine\n"
           "  --level L     player level, 1 to 1000 (default 1): machines 1 and 2 weigh the wild by it,\n"
           "                the bonus game's prizes depend on it\n"
           "  --bet B       bet per line, 1 to 1000000 (default 10); a paid spin costs B x 50\n"
           "  --spins S     paid spins to simulate (default 1000000)\n"
           "  --seed X      seed of the random streams (default 1)\n"
           "  --threads T   worker threads (default: the core count); the same seed gives the same report,\n"
           "                whatever T\n"
           "  --window W    evaluate one window: per reel the symbol codes from the top, reels separated by "
           "';'\n"
           "  --engine E    fast (default): the simulator's own evaluation; reference: the game's engine,\n"
           "                result by result (the same draws and figures, slower)\n"
           "  --rng R       game (default): the game's own draw; xoshiro: xoshiro256**, to see whether a\n"
           "                figure depends on the game generator (the game itself always uses its own)\n"
           "  --shard K/N   run only the K-th of N shares of the run's streams (merge them with slotsim "
           "merge)\n"
           "  --plot FILE   draw the win distribution and the running return, as .svg or .png\n"
           "  --exact       the return computed from the rules, without simulating; figures the rules\n"
           "                do not give exactly are simulated over --spins, and marked so\n"
           "  --json        one JSON object instead of the table\n";
}

}  // namespace slotsim
