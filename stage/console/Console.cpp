/*
 * Runs named text commands for the console. A line arrives on the server thread, is split into
 * name and arguments, and is either answered there or posted to the main thread, which calls the
 * registered callback and replies "ok". The command table and the pointer to the running server
 * sit in one shared state behind a mutex. Posted tasks hold that state rather than the Console, so
 * they can outlive it.
 */
#include "stage/console/Console.h"

#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/console/ConsoleServer.h"

namespace stage {
namespace {

std::unique_ptr<Console>& shared() {
    static std::unique_ptr<Console> console;
    return console;
}

const char* const kBlanks = " \t\r\n";

}  // namespace

// What the server thread and the tasks posted to the main thread share; a task that runs after the
// console stopped finds no server and does nothing.
struct Console::Shared {
    mutable std::mutex mutex;
    std::map<std::string, Command> commands;
    ConsoleServer* server = nullptr;
};

Console* Console::getInstance() {
    // A call after destroyInstance() builds a new console, which has none of the commands added to
    // the old one.
    if (!shared()) shared() = std::make_unique<Console>();
    return shared().get();
}

void Console::destroyInstance() {
    shared().reset();
}

Console::Console(bool enabled) : _enabled(enabled), _shared(std::make_shared<Shared>()) {
    _server = std::make_unique<ConsoleServer>(
        [this](uint64_t client, const std::string& line) { _onLine(client, line); });
}

Console::~Console() {
    stop();
}

void Console::addCommand(const Command& command) {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->commands[command.name] = command;
}

void Console::removeCommand(const std::string& name) {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->commands.erase(name);
}

bool Console::listenOnTCP(int port) {
    if (!_enabled) {
        log("console: disabled in this build, not listening on port %d", port);
        return false;
    }
    stop();
    if (!_server->start(port)) return false;
    std::lock_guard<std::mutex> lock(_shared->mutex);
    _shared->server = _server.get();
    return true;
}

void Console::stop() {
    {
        // The lock must end with this block. _server->stop() joins the server thread, which may
        // itself be waiting for this mutex in _onLine() or _helpText(), so holding it across the
        // join would deadlock.
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->server = nullptr;
    }
    _server->stop();
}

bool Console::isListening() const {
    return _server->isRunning();
}

int Console::getPort() const {
    return _server->port();
}

// For "  say  hi there \r" the name spans 2 to 4, the arguments start at 7 and end at 14, which
// gives {"say", "hi there"}. Blanks inside the arguments stay; a blank line gives two empty
// strings.
std::pair<std::string, std::string> Console::splitLine(const std::string& line) {
    size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string::npos) return {};
    size_t nameEnd = line.find_first_of(kBlanks, start);
    std::string name = line.substr(start, nameEnd == std::string::npos ? std::string::npos : nameEnd - start);
    size_t argStart =
        nameEnd == std::string::npos ? std::string::npos : line.find_first_not_of(kBlanks, nameEnd);
    if (argStart == std::string::npos) return {name, std::string()};
    size_t argEnd = line.find_last_not_of(kBlanks);
    return {name, line.substr(argStart, argEnd - argStart + 1)};
}

std::string Console::_helpText() const {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    std::string text = "help - lists the commands\n";
    for (const auto& entry : _shared->commands) text += entry.first + " - " + entry.second.help + "\n";
    return text;
}

// On the server thread: answers "help" at once, hands everything else to the main thread.
void Console::_onLine(uint64_t client, const std::string& line) {
    auto [name, arguments] = splitLine(line);
    if (name.empty()) return;
    if (name == "help") {
        _server->send(client, _helpText());
        return;
    }
    Callback callback;
    {
        // The callback is copied out under the lock, so a removeCommand() that comes later does
        // not affect a call already queued. A command registered with an empty callback is
        // answered as unknown.
        std::lock_guard<std::mutex> lock(_shared->mutex);
        auto found = _shared->commands.find(name);
        if (found != _shared->commands.end()) callback = found->second.callback;
    }
    if (!callback) {
        _server->send(client, "unknown command: " + name + " (type help)\n");
        return;
    }
    std::shared_ptr<Shared> state = _shared;
    MainThreadQueue::getInstance().post([state, client, callback, name, arguments] {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (!state->server) return;
        }
        log("console: %s %s", name.c_str(), arguments.c_str());
        callback(arguments);
        // The callback ran without the lock, so it may add or remove commands or stop the console.
        // The pointer is therefore checked again, and the lock is held through send() so that
        // stop() cannot clear it midway.
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->server) state->server->send(client, "ok\n");
    });
}

}  // namespace stage
