#pragma once

namespace stage {

// Fault injection for the kill test at every write: with BRIMVALE_KILL_AT_WRITE=N in the environment
// (or armKillAtWrite(N)), the process ends at once, with no destructors and no flush, right after its
// Nth durable write (a commit of the encrypted store, a write of the defaults file). Compiled in only
// by the BRIMVALE_KILL_SWITCH build option; without it every call is empty and nothing is counted.
class KillAtWrite {
  public:
    // Called once a durable write has reached the disk.
    static void written();
    // Durable writes of this process so far.
    static long count();
    // Ends the process right after the Nth write from now on (0: never); takes over from the
    // environment.
    static void arm(long n);
    static bool compiledIn();
};

#ifndef BRIMVALE_KILL_SWITCH
inline void KillAtWrite::written() {}
inline long KillAtWrite::count() {
    return 0;
}
inline void KillAtWrite::arm(long) {}
inline bool KillAtWrite::compiledIn() {
    return false;
}
#endif

}  // namespace stage
