#pragma once

#include <thread>

// Opens the encrypted store on a thread of its own at launch: deriving its key is most of the
// start-up's own work, and the window, the settings and the first images need no store. The data
// centre waits for it before its first read; nothing else touches the store before.
class StoreOpening {
  public:
    // Main thread, with the writable path set. Does nothing when the store is open or opening.
    static void start();
    // Main thread; at once when nothing is opening.
    static void wait();
    static bool isOpening() { return _thread.joinable(); }

  private:
    StoreOpening() = default;
    static std::thread _thread;
};
