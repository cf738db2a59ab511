// Prints the native side's list of the methods the game sends, one a line, for the host's tests.
#include <cstdio>

#include "bridge/HostMethods.h"

int main() {
    for (const char* method : HostMethods::kSentByGame) std::printf("%s\n", method);
    return 0;
}
