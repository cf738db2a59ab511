#pragma once

#include <cstdarg>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace stage {

// Info lines read as they were written; warning and error lines start with "warning: " and "error: ".
enum class LogLevel { Info, Warning, Error };

// Receives every finished log line (without the trailing newline).
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
    // Sinks that care about the severity override this one; the line carries its prefix either way.
    virtual void writeWithLevel(LogLevel level, const std::string& line) {
        (void)level;
        write(line);
    }
};

// Keeps lines in memory so that tests can assert on what was logged.
class CaptureLogSink : public LogSink {
  public:
    void write(const std::string& line) override;
    void writeWithLevel(LogLevel level, const std::string& line) override;
    std::vector<std::string> lines() const;
    // The lines of one severity.
    std::vector<std::string> lines(LogLevel level) const;
    bool contains(const std::string& text) const;  // any line containing text
    size_t count(const std::string& text) const;   // lines containing text
    void clear();

  private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<LogLevel> _levels;
};

// The engine's log: printf-style, thread-safe, fanned out to sinks. Standard error is on by default.
class Log {
  public:
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void setStderrEnabled(bool enabled);
    // Appends to the file (created if missing); false when it cannot be opened.
    static bool addFileSink(const std::string& path);
    static void write(const std::string& line);
    static void write(LogLevel level, const std::string& line);
};

// Information: what happened, for whoever reads the log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);
void logv(LogLevel level, const char* format, va_list args);
// Something looks wrong but the engine carries on as asked.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Something was not done.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A call the engine refuses: an error line "WHAT; INSTEAD", where instead says what to do instead.
void logRefusal(const std::string& what, const std::string& instead);

}  // namespace stage
