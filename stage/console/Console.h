#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace stage {

class ConsoleServer;

// The development console: a line-based TCP service on 127.0.0.1 ("NAME ARGUMENTS" per line) whose
// commands run on the main thread, at the next frame. It listens only when the application lets it
// (its build setting), never by default.
class Console {
  public:
    using Callback = std::function<void(const std::string& arguments)>;
    struct Command {
        std::string name;
        std::string help;  // one line, shown by "help"
        Callback callback;
    };

    static Console* getInstance();
    static void destroyInstance();

    explicit Console(bool enabled = false);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Whether listenOnTCP may listen; the application sets it before it listens.
    void setEnabled(bool enabled) { _enabled = enabled; }
    void addCommand(const Command& command);  // replaces a command of the same name
    void removeCommand(const std::string& name);

    // Port 0 picks a free port. False (logged) when the build disables the console or binding fails.
    bool listenOnTCP(int port);
    void stop();
    bool isListening() const;
    int getPort() const;  // the bound port, 0 when not listening

    // A line split into the command name and its bare arguments (blanks and line end stripped).
    static std::pair<std::string, std::string> splitLine(const std::string& line);

  private:
    struct Shared;
    void _onLine(uint64_t client, const std::string& line);
    std::string _helpText() const;

    bool _enabled;
    std::shared_ptr<Shared> _shared;
    std::unique_ptr<ConsoleServer> _server;
};

}  // namespace stage
