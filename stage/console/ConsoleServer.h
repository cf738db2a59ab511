#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace stage {

// The console's socket side: a loopback-only TCP listener on its own thread that cuts the input of
// each connection into lines and writes what it is given back to that connection.
class ConsoleServer {
  public:
    // Called on the server thread with one line, without its line end.
    using LineHandler = std::function<void(uint64_t client, const std::string& line)>;

    static constexpr size_t kMaxLine = 1024;
    static constexpr size_t kMaxClients = 4;

    explicit ConsoleServer(LineHandler handler);
    ~ConsoleServer();
    ConsoleServer(const ConsoleServer&) = delete;
    ConsoleServer& operator=(const ConsoleServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts the thread; false (logged) on failure.
    bool start(int port);
    void stop();
    int port() const { return _port; }
    bool isRunning() const { return _thread.joinable(); }

    // Safe from any thread; dropped when the connection has closed meanwhile.
    void send(uint64_t client, const std::string& text);

  private:
    struct Connection {
        int fd = -1;
        std::string input;
    };
    void _run();
    void _accept();
    bool _read(uint64_t id, Connection& connection);  // false when the connection ends
    void _flushOutbox();
    void _close(uint64_t id);
    void _write(int fd, const std::string& text);

    LineHandler _handler;
    int _listener = -1;
    int _wake[2] = {-1, -1};
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    std::map<uint64_t, Connection> _connections;  // server thread only
    uint64_t _nextClient = 1;
    std::mutex _outboxMutex;
    std::vector<std::pair<uint64_t, std::string>> _outbox;
};

}  // namespace stage
