/*
 * Runs passive checkpoints on one background thread, which opens its own connection, sleeps until
 * asked and closes the connection on the way out. Requests only set a flag under the mutex, so
 * several made before the thread wakes become one round. That mutex is released during the
 * checkpoint, so a request need not wait for disk work.
 */
#include "stage/storage/LogCheckpointer.h"

#include <sqlcipher/sqlite3.h>

#include "stage/base/Log.h"

namespace stage {

// _thread is declared last, so the mutex, conditions and flags that _run uses exist before it
// starts.
LogCheckpointer::LogCheckpointer(Opener opener, int thresholdPages)
    : _opener(std::move(opener)), _threshold(thresholdPages), _thread([this] { _run(); }) {}

LogCheckpointer::~LogCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void LogCheckpointer::noteLogPages(int pages) {
    if (pages >= _threshold) request();
}

void LogCheckpointer::request() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _wanted = true;
    }
    _wake.notify_all();
}

unsigned LogCheckpointer::getRounds() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _rounds;
}

long LogCheckpointer::getPagesFolded() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _folded;
}

void LogCheckpointer::waitIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return (!_wanted && !_busy) || _stopping; });
}

void LogCheckpointer::_run() {
    sqlite3* db = _opener();
    if (!db) log("database log checkpoints: no connection of their own, the log is folded at close");
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _wanted || _stopping; });
        // Stopping wins over a pending request, whose pages stay in the log.
        if (_stopping) break;
        // Cleared before the checkpoint, not after: a request arriving while the lock is released
        // sets it again and gets another round.
        _wanted = false;
        _busy = true;
        lock.unlock();
        int logged = 0, folded = 0;
        int rc = db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded)
                    : SQLITE_OK;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            log("database log checkpoint failed: %s", sqlite3_errstr(rc));
        lock.lock();
        _busy = false;
        ++_rounds;
        if (folded > 0) _folded += folded;
        _done.notify_all();
    }
    _busy = false;
    _wanted = false;
    _done.notify_all();
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace stage
