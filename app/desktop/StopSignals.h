#pragma once

// SIGTERM and SIGINT as a request to end the run: the handler only notes the signal, the frame that
// follows ends the run cleanly (headless runs poll no events, so SDL's own handling never sees them).
class StopSignals {
  public:
    // Installs the handlers for this process; the note is cleared.
    static void install();
    // Puts back the handlers that were there before install.
    static void uninstall();
    // The signal received since install, 0 when none.
    static int received();
    // "SIGTERM", "SIGINT" ("a signal" for any other).
    static const char* name(int signal);
};
