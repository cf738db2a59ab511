/*
 * Formats log messages and hands them to the console and to registered sinks. The printf-style
 * functions go through logv, which builds the text, to Log::write, which adds the level's prefix
 * and delivers the line under one shared mutex. That mutex is held while sinks run, so a sink must
 * not log, or add or remove sinks, from its own write. The capturing sink has a second lock of its
 * own, so its lines can be read while other threads log.
 */
#include "stage/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace stage {
namespace {

class FileLogSink : public LogSink {
  public:
    explicit FileLogSink(std::ofstream stream) : _stream(std::move(stream)) {}
    // Flushed after each line, so that lines already written survive a crash of the program.
    void write(const std::string& line) override { _stream << line << '\n' << std::flush; }

  private:
    std::ofstream _stream;
};

// The mutex guards both other fields; shared ownership keeps a sink alive until it is removed.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool toStderr = true;
};

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    // Reached for Info, which has no prefix, and for a value outside the enumeration.
    return "";
}

// An app's standard error goes nowhere on a phone: there the lines go to the system log.
void writeToConsole(LogLevel level, const std::string& line) {
#ifdef __ANDROID__
    const int priority = level == LogLevel::Error     ? ANDROID_LOG_ERROR
                         : level == LogLevel::Warning ? ANDROID_LOG_WARN
                                                      : ANDROID_LOG_INFO;
    __android_log_write(priority, "stage", line.c_str());
#else
    (void)level;
    // The line is an argument, not the format, so a % in it prints as it stands.
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

LogState& state() {
    static LogState* instance = new LogState();  // never destroyed: threads may log during exit
    return *instance;
}

}  // namespace

void CaptureLogSink::write(const std::string& line) {
    writeWithLevel(LogLevel::Info, line);
}

// Entry i of _levels belongs to entry i of _lines, so both are appended under one lock.
void CaptureLogSink::writeWithLevel(LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.push_back(line);
    _levels.push_back(level);
}

// Returns a copy, because a reference would be read after the lock is released.
std::vector<std::string> CaptureLogSink::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

std::vector<std::string> CaptureLogSink::lines(LogLevel level) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> matching;
    for (size_t i = 0; i < _lines.size(); ++i)
        if (_levels[i] == level) matching.push_back(_lines[i]);
    return matching;
}

// Takes no lock itself: count() does, and locking the same mutex twice would deadlock.
bool CaptureLogSink::contains(const std::string& text) const {
    return count(text) > 0;
}

// Counts matching lines, not occurrences: "a" in the line "banana" counts once. An empty text
// matches every line.
size_t CaptureLogSink::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::count_if(_lines.begin(), _lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void CaptureLogSink::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
    _levels.clear();
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sinks.push_back(std::move(sink));
}

// Waits for a write in progress, so once this returns Log::write no longer calls the sink. An
// unknown sink changes nothing.
void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().toStderr = enabled;
}

bool Log::addFileSink(const std::string& path) {
    // Append mode keeps what earlier runs wrote. The shared mutex is not held here, since addSink
    // takes it.
    std::ofstream stream(path, std::ios::app);
    if (!stream) return false;
    addSink(std::make_shared<FileLogSink>(std::move(stream)));
    return true;
}

void Log::write(const std::string& line) {
    write(LogLevel::Info, line);
}

void Log::write(LogLevel level, const std::string& text) {
    // Sinks get the prefix as part of the text, so a captured warning starts with "warning: ".
    std::string line = prefix(level) + text;
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().toStderr) writeToConsole(level, line);
    for (auto& sink : state().sinks) sink->writeWithLevel(level, line);
}

void logv(const char* format, va_list args) {
    logv(LogLevel::Info, format, args);
}

void logv(LogLevel level, const char* format, va_list args) {
    va_list copy;
    // A va_list can be walked only once: the copy serves to measure, the original to write.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length means the formatting failed, and the message is dropped.
    if (length < 0) return;
    // One byte more for the terminator: "abc" has length 3, needs 4, and is cut back to 3 below.
    // Trailing newlines go too, as the console and file outputs add their own.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(length));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Log::write(level, line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Info, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Warning, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Error, format, args);
    va_end(args);
}

// Takes finished text, not a format, so names containing % are written unchanged.
void logRefusal(const std::string& what, const std::string& instead) {
    Log::write(LogLevel::Error, what + "; " + instead);
}

}  // namespace stage
