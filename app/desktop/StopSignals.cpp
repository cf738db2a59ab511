/*
 * Records SIGTERM or SIGINT in a flag for the run to poll, and keeps the earlier handlers so that
 * they can be put back.
 */
#include "StopSignals.h"

#include <csignal>

namespace {

// A handler may interrupt any instruction, so it only stores to this type, which is written in one
// piece.
volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previousTerm;
struct sigaction g_previousInt;
bool g_installed = false;

void note(int signal) {
    g_received = signal;
}

}  // namespace

void StopSignals::install() {
    g_received = 0;
    // Installing twice would save our own handler as the previous one.
    if (g_installed) return;
    struct sigaction action {};
    action.sa_handler = &note;
    sigemptyset(&action.sa_mask);
    // Interrupted sleeps and reads go on; the next frame sees the note.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
    g_installed = true;
}

void StopSignals::uninstall() {
    if (!g_installed) return;
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
    g_installed = false;
}

int StopSignals::received() {
    return g_received;
}

const char* StopSignals::name(int signal) {
    if (signal == SIGTERM) return "SIGTERM";
    if (signal == SIGINT) return "SIGINT";
    return "a signal";
}
