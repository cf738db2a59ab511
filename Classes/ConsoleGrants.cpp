/*
 * Adds a console command that turns a one-letter argument into a LedgerChange with the reason
 * "console" and hands it to the data centre, so a grant goes through applyChange() and no balance
 * is written here.
 */
#include "ConsoleGrants.h"

#include <brimvale/settings.h>

#include "data/DataCenter.h"
#include "stage/base/Log.h"
#include "stage/console/Console.h"

namespace {

constexpr int64_t kCoins = 100000;
constexpr int64_t kExperience = 1000000;
constexpr int64_t kGems = 100000;

}  // namespace

void ConsoleGrants::install() {
    stage::Console* console = stage::Console::getInstance();
    console->addCommand({kCommand, "ud c|e|g: grant 100000 coins, 1000000 experience or 100000 gems",
                         [](const std::string& argument) { grant(argument); }});
    console->setEnabled(brimvale::settings::kConsoleEnabled);
    console->listenOnTCP(kPort);
}

// Compares the whole argument, so "c" sets chips to 100000 while "C" or "cc" returns Invalid
// before the data centre is looked up.
ChangeStatus ConsoleGrants::grant(const std::string& argument, DataCenter* centre) {
    LedgerChange change;
    change.reason = "console";
    change.push = true;
    if (argument == "c") {
        change.chips = kCoins;
    } else if (argument == "e") {
        change.exp = kExperience;
    } else if (argument == "g") {
        change.gems = kGems;
    } else {
        stage::log("ud: unknown argument \"%s\", nothing granted", argument.c_str());
        return ChangeStatus::Invalid;
    }
    return (centre ? centre : DataCenter::sharedCenter())->applyChange(change);
}
