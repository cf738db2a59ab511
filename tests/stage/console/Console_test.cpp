/*
 * Drives the text console over real loopback sockets, with the test thread acting as the engine's
 * main thread. A client sends lines and gathers the replies, while registered commands wait in the
 * main thread queue until it is drained. Tests therefore either pump that queue while they wait
 * for a reply, or hold back to show that nothing has run yet. The remaining cases cover splitting
 * a line, refusing a port already in use, and consoles that have not been enabled.
 */
#include "stage/console/Console.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

namespace {

using namespace std::chrono_literals;

// A console user on 127.0.0.1.
class Client {
  public:
    // A failed connection does not stop the test here; it is recorded in connected for the test to
    // check.
    explicit Client(int port) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
        // Bounds the blocking reads of closedByPeer() at five seconds, so a silent console fails
        // the test instead of hanging it.
        timeval limit{5, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { close(_fd); }
    void send(const std::string& text) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole test program. A failed assertion leaves only this helper,
        // not the calling test.
        ASSERT_EQ(::send(_fd, text.data(), text.size(), MSG_NOSIGNAL), (ssize_t)text.size());
    }
    // Reads until the text has arrived (true) or the peer closes or goes quiet (false).
    bool readUntil(
        const std::string& text, const std::function<void()>& whileWaiting = [] {}) {
        auto end = std::chrono::steady_clock::now() + 5s;
        // The search covers everything received so far, and nothing is ever removed, so text that
        // came with an earlier read matches at once.
        while (received.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Runs on the caller's thread between reads. A command's reply depends on the queue
            // being drained, so a blocking read here would wait for something only this thread can
            // bring about.
            whileWaiting();
            char buffer[256];
            ssize_t got = recv(_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            // Zero means the peer closed the connection. A negative result is mostly "nothing
            // yet", so it leads to a short sleep and another try until the deadline.
            if (got == 0) return false;
            if (got > 0)
                received.append(buffer, static_cast<size_t>(got));
            else
                std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    bool closedByPeer() {
        char buffer[64];
        ssize_t got;
        // Keeps what arrives before the close, so a test can still look for the parting message. A
        // timeout or an error ends the loop with -1 and counts as not closed.
        while ((got = recv(_fd, buffer, sizeof buffer, 0)) > 0)
            received.append(buffer, static_cast<size_t>(got));
        return got == 0;
    }

    bool connected = false;
    std::string received;

  private:
    int _fd;
};

// Runs the queued work on the calling thread.
void pumpMainQueue() {
    stage::MainThreadQueue::getInstance().drain();
}

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The queue is shared by the whole process, so work left by an earlier test is dropped
        // before this thread is named as the main one.
        stage::MainThreadQueue::getInstance().clear();
        stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
        stage::Log::addSink(logs);
        console.addCommand(
            {"ud", "grants: c coins, e experience, g gems", [this](const std::string& arguments) {
                 calls.push_back(arguments);
                 onMainThread = stage::MainThreadQueue::getInstance().isMainThread();
             }});
        // Port 0 lets the system pick a free port, which the tests then read back with getPort().
        ASSERT_TRUE(console.listenOnTCP(0));
        ASSERT_GT(console.getPort(), 0);
    }
    void TearDown() override { stage::Log::removeSink(logs); }

    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
    stage::Console console{true};
    // Filled by the ud command while the queue drains on the test's own thread, so the tests read
    // it without a lock.
    std::vector<std::string> calls;
    bool onMainThread = false;
};

// Blanks around the name and the line ending go, but blanks inside the arguments stay: "ud c e"
// gives "ud" and "c e". An empty or blank line gives two empty strings.
TEST(ConsoleSplit, SeparatesTheNameFromTheBareArguments) {
    struct Case {
        const char* line;
        const char* name;
        const char* arguments;
    } cases[] = {
        {"ud c", "ud", "c"},     {"ud c\r", "ud", "c"}, {"  ud   g  \r\n", "ud", "g"},
        {"ud\te", "ud", "e"},    {"help", "help", ""},  {"ud ", "ud", ""},
        {"ud c e", "ud", "c e"}, {"", "", ""},          {" \r", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto [name, arguments] = stage::Console::splitLine(c.line);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(arguments, c.arguments);
    }
}

TEST_F(ConsoleTest, RunsACommandOnTheMainThreadWithItsBareArgument) {
    Client client(console.getPort());
    ASSERT_TRUE(client.connected);
    ASSERT_TRUE(client.readUntil("type help"));
    client.send("ud c\r\n");
    // Pumping while waiting is what lets the command run; the "ok" follows from that.
    ASSERT_TRUE(client.readUntil("ok\n", pumpMainQueue));
    ASSERT_EQ(calls, std::vector<std::string>{"c"});
    EXPECT_TRUE(onMainThread);
}

TEST_F(ConsoleTest, NothingRunsUntilTheMainThreadDrainsItsQueue) {
    Client client(console.getPort());
    client.send("ud g\n");
    // Waits up to 500 x 2 ms, one second, for the command to be queued. Checking earlier would
    // prove nothing, as the line might not have arrived yet.
    for (int i = 0; i < 500 && stage::MainThreadQueue::getInstance().pending() == 0; ++i)
        std::this_thread::sleep_for(2ms);
    EXPECT_TRUE(calls.empty());
    pumpMainQueue();
    EXPECT_EQ(calls, std::vector<std::string>{"g"});
}

TEST_F(ConsoleTest, HelpListsTheCommandsAndUnknownOnesAreRefused) {
    Client client(console.getPort());
    client.send("help\n");
    // No pumping is needed here: help is answered without the main thread.
    ASSERT_TRUE(client.readUntil("ud - grants: c coins, e experience, g gems\n"));
    EXPECT_NE(client.received.find("help - "), std::string::npos);
    client.send("uds c\n");
    ASSERT_TRUE(client.readUntil("unknown command: uds"));
    // Drains the queue so that a command queued by mistake would show in calls.
    pumpMainQueue();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConsoleTest, ListensOnLoopbackOnly) {
    // The kernel's table of TCP sockets: state 0A is LISTEN, 0100007F is 127.0.0.1.
    char port[8];
    // The table prints ports as four upper-case hex digits, so 8080 would be 1F90.
    std::snprintf(port, sizeof port, "%04X", console.getPort());
    std::ifstream table("/proc/net/tcp");
    std::string line, found;
    // Asking for an empty peer address and the listening state skips the table's rows for open
    // connections on the same port.
    while (std::getline(table, line))
        if (line.find(":" + std::string(port) + " 00000000:0000 0A") != std::string::npos) found = line;
    ASSERT_FALSE(found.empty());
    // A listener on every interface would show 00000000 as its address instead.
    EXPECT_NE(found.find("0100007F:" + std::string(port)), std::string::npos) << found;
}

TEST_F(ConsoleTest, AnOverlongLineClosesTheConnection) {
    Client client(console.getPort());
    // There is no newline, so the limit has to apply to a line that is still unfinished.
    client.send(std::string(4000, 'x'));
    EXPECT_TRUE(client.closedByPeer());
    EXPECT_NE(client.received.find("line too long"), std::string::npos) << client.received;
    Client next(console.getPort());
    EXPECT_TRUE(next.readUntil("type help")) << "the console still serves others";
}

TEST_F(ConsoleTest, ACommandStillQueuedWhenTheConsoleStopsDoesNotRun) {
    Client client(console.getPort());
    client.send("ud e\n");
    for (int i = 0; i < 500 && stage::MainThreadQueue::getInstance().pending() == 0; ++i)
        std::this_thread::sleep_for(2ms);
    // The command is known to be queued by now, so draining after the stop shows that it was
    // dropped and not merely late.
    console.stop();
    pumpMainQueue();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(console.isListening());
}

TEST_F(ConsoleTest, APortInUseIsReportedAndNotTaken) {
    stage::Console second(true);
    // The fixture's console already holds this port.
    EXPECT_FALSE(second.listenOnTCP(console.getPort()));
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(logs->contains("console: cannot listen on 127.0.0.1:" + std::to_string(console.getPort())));
    Client client(console.getPort());
    EXPECT_TRUE(client.readUntil("type help")) << "the first console still serves";
}

TEST(ConsoleDisabled, DoesNotListenWhenTheBuildTurnsItOff) {
    auto logs = std::make_shared<stage::CaptureLogSink>();
    stage::Log::addSink(logs);
    stage::Console console(false);
    EXPECT_FALSE(console.listenOnTCP(0));
    EXPECT_FALSE(console.isListening());
    EXPECT_EQ(console.getPort(), 0);
    EXPECT_TRUE(logs->contains("console: disabled"));
    stage::Log::removeSink(logs);
}

// The engine layer knows no build setting: only the application lets its console listen.
TEST(ConsoleDefault, ListensOnlyOnceTheApplicationLetsIt) {
    stage::Console console;
    EXPECT_FALSE(console.listenOnTCP(0));
    // A refused attempt does not spoil the console: the same object listens once it is enabled.
    console.setEnabled(true);
    EXPECT_TRUE(console.listenOnTCP(0));
    EXPECT_GT(console.getPort(), 0);
}

}  // namespace
