#pragma once

#include <cstdarg>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace stage {

// Receives every finished log line (without the trailing newline).
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

// Keeps lines in memory so that tests can assert on what was logged.
class CaptureLogSink : public LogSink {
  public:
    void write(const std::string& line) override;
    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const;  // any line containing text
    size_t count(const std::string& text) const;   // lines containing text
    void clear();

  private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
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
};

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

}  // namespace stage
