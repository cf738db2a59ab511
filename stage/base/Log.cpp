#include "stage/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace stage {
namespace {

class FileLogSink : public LogSink {
  public:
    explicit FileLogSink(std::ofstream stream) : _stream(std::move(stream)) {}
    void write(const std::string& line) override { _stream << line << '\n' << std::flush; }

  private:
    std::ofstream _stream;
};

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool toStderr = true;
};

LogState& state() {
    static LogState* instance = new LogState();  // never destroyed: threads may log during exit
    return *instance;
}

}  // namespace

void CaptureLogSink::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.push_back(line);
}

std::vector<std::string> CaptureLogSink::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool CaptureLogSink::contains(const std::string& text) const {
    return count(text) > 0;
}

size_t CaptureLogSink::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::count_if(_lines.begin(), _lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void CaptureLogSink::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sinks.push_back(std::move(sink));
}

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
    std::ofstream stream(path, std::ios::app);
    if (!stream) return false;
    addSink(std::make_shared<FileLogSink>(std::move(stream)));
    return true;
}

void Log::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& sink : state().sinks) sink->write(line);
}

void logv(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(length));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Log::write(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

}  // namespace stage
