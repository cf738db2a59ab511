// A process that changes the defaults and ends by returning from main, so that the defaults close in
// the process's own exit: argv[1] is the file, argv[2] how the last write is left (see the modes).
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "stage/platform/UserDefault.h"

using stage::UserDefault;

namespace {

void setRound(UserDefault* defaults, int round) {
    defaults->setIntegerForKey("counter", round);
    defaults->setStringForKey("payload", std::string(100 + round, static_cast<char>('a' + round % 26)));
    defaults->setBoolForKey("odd", round % 2 == 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string mode = argv[2];
    UserDefault::setFilePath(argv[1]);
    UserDefault* defaults = UserDefault::getInstance();
    constexpr int kRounds = 200;
    for (int round = 1; round <= kRounds; ++round) {
        setRound(defaults, round);
        if (!defaults->flushSoon()) return 3;
        // flushed: a durable write now and then, changes still waiting after the last one.
        if (mode == "flushed" && round % 50 == 0 && !defaults->flush()) return 4;
        // writing: the batch of the last round comes due while the process ends.
        if (mode == "writing" && round == kRounds - 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(UserDefault::kBatchMilliseconds));
    }
    // pending (and the others): the last changes were only asked to be written soon.
    return mode == "pending" || mode == "flushed" || mode == "writing" ? 0 : 2;
}
