/*
 * Serves a small number of loopback connections from one thread that sleeps in poll(). Input is
 * collected per connection and passed to the handler line by line on that thread. Replies go
 * through an outbox guarded by a mutex: send() queues the text and writes a byte to a pipe, which
 * wakes the thread to do the socket write itself. The connections thus belong to the thread while
 * it runs, and stop() touches them only after joining it.
 */
#include "stage/console/ConsoleServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "stage/base/Log.h"

namespace stage {

ConsoleServer::ConsoleServer(LineHandler handler) : _handler(std::move(handler)) {}

ConsoleServer::~ConsoleServer() {
    stop();
}

bool ConsoleServer::start(int port) {
    stop();
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int reuse = 1;
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
    socklen_t length = sizeof address;
    bool piped;
    {
        // send() may look at _wake from another thread at any moment, so the pipe is created under
        // the same mutex that send() takes.
        std::lock_guard<std::mutex> lock(_outboxMutex);
        piped = pipe2(_wake, O_CLOEXEC | O_NONBLOCK) == 0;
    }
    // getsockname() comes last because it reads back the port that bind() chose, which matters
    // when port is 0. On a failure at any step stop() closes whatever was opened; there is no
    // thread to join yet.
    if (!piped || _listener < 0 ||
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 4) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        log("console: cannot listen on 127.0.0.1:%d: %s", port, std::strerror(errno));
        stop();
        return false;
    }
    _port = ntohs(address.sin_port);
    _stopping = false;
    _thread = std::thread(&ConsoleServer::_run, this);
    log("console: listening on 127.0.0.1:%d", _port);
    return true;
}

void ConsoleServer::stop() {
    // The flag is set before the byte is written, so the thread wakes from its endless poll(),
    // sees the flag and leaves its loop.
    if (_thread.joinable()) {
        _stopping = true;
        {
            std::lock_guard<std::mutex> lock(_outboxMutex);
            char byte = 0;
            (void)!write(_wake[1], &byte, 1);
        }
        _thread.join();
    }
    for (auto& entry : _connections) close(entry.second.fd);
    _connections.clear();
    if (_listener >= 0) close(_listener);
    _listener = -1;
    _port = 0;
    // Closing the pipe under the mutex and setting both ends to -1 makes later send() calls return
    // early instead of writing to a closed descriptor.
    std::lock_guard<std::mutex> lock(_outboxMutex);
    for (int& fd : _wake) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    _outbox.clear();
}

void ConsoleServer::send(uint64_t client, const std::string& text) {
    std::lock_guard<std::mutex> lock(_outboxMutex);
    if (_wake[1] < 0) return;
    _outbox.emplace_back(client, text);
    char byte = 0;
    (void)!write(_wake[1], &byte, 1);  // a full pipe already means "wake up"
}

void ConsoleServer::_run() {
    while (!_stopping) {
        // Slot 0 is the wake pipe, slot 1 the listener, and slot i + 2 belongs to the connection
        // ids[i]. With two clients, ids[1] is at fds[3].
        std::vector<pollfd> fds{{_wake[0], POLLIN, 0}, {_listener, POLLIN, 0}};
        std::vector<uint64_t> ids;
        for (auto& entry : _connections) {
            fds.push_back({entry.second.fd, POLLIN, 0});
            ids.push_back(entry.first);
        }
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        if (fds[0].revents) {
            char drain[64];
            // The pipe is non-blocking, so the loop ends once it is empty. Draining comes before
            // the flush: a message queued after the drain leaves a new byte behind and wakes the
            // next poll().
            while (read(_wake[0], drain, sizeof drain) > 0) {
            }
            _flushOutbox();
        }
        if (fds[1].revents & POLLIN) _accept();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!fds[i + 2].revents) continue;
            auto found = _connections.find(ids[i]);
            if (found != _connections.end() && !_read(ids[i], found->second)) _close(ids[i]);
        }
    }
}

void ConsoleServer::_accept() {
    int fd = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (_connections.size() >= kMaxClients) {
        _write(fd, "too many connections\n");
        close(fd);
        return;
    }
    // Ids count upwards and are not reset by stop(), so a late reply to a closed connection cannot
    // reach a newer client.
    _connections[_nextClient++] = Connection{fd, std::string()};
    _write(fd, "stage console, type help\n");
}

bool ConsoleServer::_read(uint64_t id, Connection& connection) {
    char buffer[512];
    ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return false;
    if (got < 0) return true;
    connection.input.append(buffer, static_cast<size_t>(got));
    size_t end;
    // One recv() may bring several lines or part of one: "help\nsay" hands over "help" and keeps
    // "say" for the next read. A line of 1024 bytes still passes; one of 1025 ends the loop and is
    // refused below.
    while ((end = connection.input.find('\n')) != std::string::npos && end <= kMaxLine) {
        std::string line = connection.input.substr(0, end);
        connection.input.erase(0, end + 1);
        _handler(id, line);
    }
    if (connection.input.size() > kMaxLine) {  // no line end within the limit
        _write(connection.fd, "line too long\n");
        // Unread input would turn the close into a reset that can swallow the message.
        while (recv(connection.fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
        shutdown(connection.fd, SHUT_WR);
        return false;
    }
    return true;
}

void ConsoleServer::_flushOutbox() {
    std::vector<std::pair<uint64_t, std::string>> outbox;
    {
        std::lock_guard<std::mutex> lock(_outboxMutex);
        // Swapping the queue out keeps the mutex free during the socket writes, so send() on other
        // threads does not wait for them.
        outbox.swap(_outbox);
    }
    for (auto& message : outbox) {
        auto found = _connections.find(message.first);
        if (found != _connections.end()) _write(found->second.fd, message.second);
    }
}

void ConsoleServer::_close(uint64_t id) {
    auto found = _connections.find(id);
    if (found == _connections.end()) return;
    close(found->second.fd);
    _connections.erase(found);
}

void ConsoleServer::_write(int fd, const std::string& text) {
    // Console replies are short; a client that does not read loses what does not fit.
    (void)!::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace stage
