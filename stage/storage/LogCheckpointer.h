#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;

namespace stage {

// Folds a database's write-ahead log back into the file on a thread and connection of its own, so
// that no commit on the main thread ever pays for it (SQLite's automatic checkpoint runs inside the
// commit that crosses its threshold). The main connection turns its automatic checkpoint off and
// calls noteLogPages after each commit; past the threshold the thread folds in what no reader needs.
// A passive checkpoint never blocks the writer: frames appended meanwhile wait for the next round.
class LogCheckpointer {
  public:
    // Makes the thread's connection (on the thread: opening derives the key, which takes a while);
    // nullptr when it cannot, and then nothing is folded until the main connection closes.
    using Opener = std::function<sqlite3*()>;
    static constexpr int kDefaultThresholdPages = 256;

    explicit LogCheckpointer(Opener opener, int thresholdPages = kDefaultThresholdPages);
    ~LogCheckpointer();  // stops the thread (after a round in progress) and closes its connection
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

    // Any thread; cheap: only wakes the thread when the log holds at least the threshold.
    void noteLogPages(int pages);
    // Asks for a round now whatever the log holds (an idle moment, say).
    void request();
    // Rounds finished so far, and pages they folded in.
    unsigned getRounds() const;
    long getPagesFolded() const;
    // Blocks until every round asked for so far has run (for tests and shutdown).
    void waitIdle();

  private:
    void _run();

    Opener _opener;
    const int _threshold;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    bool _wanted = false;
    bool _busy = false;
    bool _stopping = false;
    unsigned _rounds = 0;
    long _folded = 0;
    std::thread _thread;
};

}  // namespace stage
