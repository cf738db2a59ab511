#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace stage {

// Small typed settings kept in one XML file under the writable path ("UserDefault.xml").
// Values live in memory; flush() writes the whole file aside and renames it over the old one, so a
// crash leaves either the previous or the new file, never half of one. A file that cannot be read is
// renamed aside (never overwritten) and the defaults start empty. Thread-safe: worker threads may
// read while the main thread writes. flush() writes at once and durably (file and folder synced);
// flushSoon() leaves the write to a thread of its own, which writes once for every change made within
// a short while, so a frame never waits for the disk.
class UserDefault {
  public:
    static constexpr const char* FILE_NAME = "UserDefault.xml";

    static UserDefault* getInstance();

    // Points the defaults at another file (empty: back to the writable path) and reads it.
    static void setFilePath(const std::string& fullPath);
    // Drops what is in memory, unflushed changes included, and reads the file again (after the writes
    // flushSoon asked for).
    static void reset();
    std::string getFilePath() const;

    bool getBoolForKey(const std::string& key);
    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key);
    int getIntegerForKey(const std::string& key, int defaultValue);
    int64_t getLargeIntegerForKey(const std::string& key);
    int64_t getLargeIntegerForKey(const std::string& key, int64_t defaultValue);
    float getFloatForKey(const std::string& key);
    float getFloatForKey(const std::string& key, float defaultValue);
    double getDoubleForKey(const std::string& key);
    double getDoubleForKey(const std::string& key, double defaultValue);
    std::string getStringForKey(const std::string& key);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setLargeIntegerForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes every value to the file at once; false (and logged) when it cannot be written.
    bool flush();
    // Writes every value a moment later on the writer thread, once for all changes asked for by then:
    // for values a crash may lose (options, counters, copies of what the store holds). False when the
    // file must not be written (see above).
    bool flushSoon();
    // Blocks until the writes flushSoon asked for are on disk (shutdown, tests).
    void waitForWrites();
    // Writes of the file made so far, either way.
    unsigned getWritesMade() const;
    // How long the writer waits for more changes before it writes.
    static constexpr int kBatchMilliseconds = 250;

    ~UserDefault();

  private:
    UserDefault();
    static UserDefault& _instance();
    void _ensureLoaded();
    void _load();
    void _keepAside(const std::string& reason);
    bool _lookup(const std::string& key, std::string* text) const;
    void _store(const std::string& key, std::string text);
    std::string _serialise() const;
    bool _writeNow();
    // The one durable write of the file.
    bool _writeFile(const std::string& text, const std::string& path);
    void _writerLoop();

    mutable std::mutex _mutex;  // guards everything below
    std::string _explicitPath;
    std::string _path;
    std::map<std::string, std::string> _values;
    bool _loaded = false;
    bool _writeBlocked = false;  // an unreadable file could not be moved aside: never write over it

    std::mutex _writeMutex;  // one write of the file at a time; taken before _mutex
    std::condition_variable _writerWake;
    std::condition_variable _writesDone;
    bool _writeWanted = false;  // guarded by _mutex, as the two below
    bool _writing = false;
    bool _writerStopping = false;
    bool _hurry = false;  // someone waits: write without waiting for more changes
    unsigned _writesMade = 0;
    std::thread _writer;
};

}  // namespace stage
