/*
 * Drives HttpClient against a LoopbackServer, local files and a listener that stops accepting, and
 * checks what reaches the response callback. A typical test sends a request whose callback writes
 * into a Reply, then drains the MainThreadQueue on its own thread, since that is where replies are
 * delivered. The /slow route holds its request at the server's gate, which lets tests time out,
 * cancel or destroy the client while a transfer is pending. Tests add routes before starting the
 * server and set limits or CA files before sending.
 */
#include "stage/network/HttpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../fixtures/LoopbackServer.h"
#include "stage/base/MainThreadQueue.h"

// Every server here listens on 127.0.0.1 with an ephemeral port: no traffic leaves the machine.
namespace {

using fixtures::LoopbackServer;
using stage::HttpClient;
using stage::HttpRequest;
using stage::HttpResponse;
using namespace std::chrono_literals;

// Runs the frame's queue until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // Drains before testing the condition, because the callbacks that make it true run inside
        // drain on this thread. The short sleep below leaves the transfers time without spinning.
        stage::MainThreadQueue::getInstance().drain();
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

void pumpFor(std::chrono::milliseconds span) {
    // The condition never holds, so the full span is spent draining; a late or unwanted callback
    // gets its chance to show up.
    pumpUntil([] { return false; }, span);
}

// Records what a callback delivered. The callback holds its address, so a Reply must stay in place
// until the callback has run or can no longer run.
struct Reply {
    int calls = 0;
    bool onMainThread = false;
    HttpClient* client = nullptr;
    std::shared_ptr<HttpResponse> response;
};

std::shared_ptr<HttpRequest> makeRequest(const std::string& url, Reply* reply, const std::string& tag = "") {
    auto request = HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback([reply](HttpClient* client, const std::shared_ptr<HttpResponse>& response) {
        ++reply->calls;
        reply->onMainThread = stage::MainThreadQueue::getInstance().isMainThread();
        reply->client = client;
        reply->response = response;
    });
    return request;
}

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The queue is a shared instance: callbacks left by an earlier test could point at dead
        // objects, so they go first. Naming this thread as main is what gives the thread checks
        // their meaning.
        stage::MainThreadQueue::getInstance().clear();
        stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
    }
    // Sends and waits for exactly one reply.
    Reply fetch(const std::string& url, const std::string& tag = "") {
        Reply reply;
        client.send(makeRequest(url, &reply, tag));
        // EXPECT rather than ASSERT lets the function go on and return its value, so callers check
        // reply.response before using it.
        EXPECT_TRUE(pumpUntil([&] { return reply.calls > 0; })) << url;
        return reply;
    }

    // A new client per test, as the framework builds a new fixture each time; timeouts and CA
    // files set in one test do not carry over.
    HttpClient client;
};

TEST_F(HttpClientTest, DeliversStatusBodyAndTagOnTheMainThread) {
    LoopbackServer server;
    server.start();
    Reply reply = fetch(server.url("http", "127.0.0.1", "/hello"), "player-7");
    ASSERT_TRUE(reply.response);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.onMainThread);
    EXPECT_EQ(reply.client, &client);
    EXPECT_TRUE(reply.response->isSucceed());
    EXPECT_EQ(reply.response->getResponseCode(), 200L);
    EXPECT_EQ(reply.response->getResponseDataString(), "world");
    EXPECT_EQ(reply.response->getErrorBuffer(), "");
    EXPECT_EQ(reply.response->getHttpRequest()->getTag(), "player-7");
}

TEST_F(HttpClientTest, ANotFoundStatusIsAFailureWithItsCode) {
    LoopbackServer server;
    server.start();
    Reply reply = fetch(server.url("http", "127.0.0.1", "/missing"));
    ASSERT_TRUE(reply.response);
    EXPECT_FALSE(reply.response->isSucceed());
    EXPECT_EQ(reply.response->getResponseCode(), 404L);
    // A completed transfer with an error status still counts as a failure; code and text both
    // carry the status.
    EXPECT_EQ(reply.response->getErrorBuffer(), "HTTP response code 404");
}

TEST_F(HttpClientTest, ChunkedAndFailingRepliesArriveAsSent) {
    LoopbackServer server;
    std::string body(5000, 'c');
    server.chunked("/chunked", body, 700);
    server.fail("/broken", 500);
    server.start();
    Reply chunked = fetch(server.url("/chunked"));
    ASSERT_TRUE(chunked.response);
    EXPECT_TRUE(chunked.response->isSucceed());
    EXPECT_EQ(chunked.response->getResponseDataString(), body);
    Reply broken = fetch(server.url("/broken"));
    ASSERT_TRUE(broken.response);
    EXPECT_FALSE(broken.response->isSucceed());
    EXPECT_EQ(broken.response->getResponseCode(), 500L);
    // One request each: a 500 answer is not retried by the client.
    EXPECT_EQ(server.requests("/chunked"), 1);
    EXPECT_EQ(server.requests("/broken"), 1);
}

TEST_F(HttpClientTest, AReplyLongerThanItsCapFailsAndOneAtTheCapArrives) {
    LoopbackServer server;
    server.chunked("/chunked", std::string(5000, 'c'), 700);  // no length announced
    server.serve("/sized", std::string(5000, 's'));
    server.start();
    struct Case {
        const char* path;
        size_t cap;
        bool succeeds;
    };
    // The body is 5000 bytes: a cap of 4999 is one short, 5000 just fits, and 0 stands for no cap.
    // Chunked and sized replies are both tried because without an announced length the client has
    // to count bytes as they arrive.
    const Case cases[] = {{"/chunked", 4999, false},
                          {"/sized", 4999, false},
                          {"/chunked", 5000, true},
                          {"/sized", 5000, true},
                          {"/sized", 0, true}};
    for (const Case& c : cases) {
        Reply reply;
        auto request = makeRequest(server.url(c.path), &reply);
        request->setMaxResponseBytes(c.cap);
        client.send(request);
        ASSERT_TRUE(pumpUntil([&] { return reply.calls > 0; })) << c.path;
        EXPECT_EQ(reply.response->isSucceed(), c.succeeds) << c.path << " cap " << c.cap;
        if (c.succeeds) {
            EXPECT_EQ(reply.response->getResponseData().size(), 5000u);
        } else {
            EXPECT_LE(reply.response->getResponseData().size(), c.cap) << "nothing kept beyond the cap";
            EXPECT_FALSE(reply.response->getErrorBuffer().empty());
        }
    }
}

TEST_F(HttpClientTest, CountsTheRequestsStillWaitingForTheirReply) {
    LoopbackServer server;
    server.start();
    EXPECT_EQ(client.waitingCount(), 0u);
    Reply slow;
    uint64_t ticket = client.send(makeRequest(server.url("/slow"), &slow));
    Reply quick = fetch(server.url("/hello"));
    EXPECT_EQ(client.waitingCount(), 1u) << "the slow one";
    // Cancelling lowers the count at once, with no draining in between.
    client.cancel(ticket);
    EXPECT_EQ(client.waitingCount(), 0u);
    server.gate.open();
}

TEST_F(HttpClientTest, AServerThatNeverAcceptsHitsTheConnectTimeOut) {
    // A listener with a full accept queue: the kernel drops further handshakes, so connecting hangs.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname below reads the chosen port
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int filler = socket(AF_INET, SOCK_STREAM, 0);
        // Non-blocking, so connect returns at once even when the queue is full and the handshake
        // would hang.
        fcntl(filler, F_SETFL, O_NONBLOCK);
        connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    std::this_thread::sleep_for(100ms);

    client.setTimeoutForConnect(1);
    auto started = std::chrono::steady_clock::now();
    Reply reply = fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    auto waited = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(reply.response);
    EXPECT_FALSE(reply.response->isSucceed());
    EXPECT_EQ(reply.response->getResponseCode(), 0L);
    EXPECT_NE(reply.response->getErrorBuffer().find("Timeout"), std::string::npos)
        << reply.response->getErrorBuffer();
    EXPECT_LT(waited, 8s) << "the connect limit, not the overall one, ended it";
    for (int filler : fillers) close(filler);
    close(listener);
}

TEST_F(HttpClientTest, AServerThatNeverAnswersHitsTheOverallTimeOut) {
    LoopbackServer server;
    server.start();
    // The connection succeeds here and the request waits at the gate, so the limit of 1 on the
    // whole exchange is what ends it.
    client.setTimeoutForRead(1);
    Reply reply = fetch(server.url("http", "127.0.0.1", "/slow"));
    ASSERT_TRUE(reply.response);
    EXPECT_FALSE(reply.response->isSucceed());
    EXPECT_NE(reply.response->getErrorBuffer().find("timed out"), std::string::npos)
        << reply.response->getErrorBuffer();
}

TEST_F(HttpClientTest, HttpsWithTheTestAuthorityVerifiesByAddressAndByName) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    ASSERT_TRUE(server.isValid());
    server.start();
    client.setSslCaFile(fixtures::tlsFile("ca.pem"));
    // One server is reached by address and by name, so its certificate has to cover both.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        Reply reply = fetch(server.url("https", host, "/hello"));
        ASSERT_TRUE(reply.response);
        EXPECT_TRUE(reply.response->isSucceed()) << reply.response->getErrorBuffer();
        EXPECT_EQ(reply.response->getResponseDataString(), "world");
    }
}

TEST_F(HttpClientTest, HttpsFailsWhenTheCertificateCannotBeVerified) {
    LoopbackServer server(LoopbackServer::Scheme::Https);
    server.start();
    // Neither the system store nor the unrelated authority vouches for the server's certificate,
    // and the empty body checked below shows that nothing is handed over without verification.
    for (const std::string& ca : {std::string(), fixtures::tlsFile("other-ca.pem")}) {
        SCOPED_TRACE(ca.empty() ? "system store" : ca);
        client.setSslCaFile(ca);
        Reply reply = fetch(server.url("https", "127.0.0.1", "/hello"));
        ASSERT_TRUE(reply.response);
        EXPECT_FALSE(reply.response->isSucceed());
        EXPECT_TRUE(reply.response->getResponseData().empty());
        EXPECT_NE(reply.response->getErrorBuffer().find("certificate"), std::string::npos)
            << reply.response->getErrorBuffer();
    }
}

TEST_F(HttpClientTest, FileUrlsReadLocalFiles) {
    std::string path = ::testing::TempDir() + "http_client_file.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is fetched.
    std::ofstream(path) << "local body";
    Reply found = fetch("file://" + path);
    ASSERT_TRUE(found.response);
    EXPECT_TRUE(found.response->isSucceed()) << found.response->getErrorBuffer();
    EXPECT_EQ(found.response->getResponseDataString(), "local body");
    std::remove(path.c_str());

    Reply missing = fetch("file://" + path);
    ASSERT_TRUE(missing.response);
    EXPECT_FALSE(missing.response->isSucceed());
    EXPECT_FALSE(missing.response->getErrorBuffer().empty());
}

// Counts where the last reference to what a callback holds was dropped.
struct Owner {
    explicit Owner(std::atomic<int>* offMain) : offMain(offMain) {}
    // Runs on whichever thread drops the last reference, which is why the counter is atomic.
    ~Owner() {
        if (!stage::MainThreadQueue::getInstance().isMainThread()) ++*offMain;
    }
    std::atomic<int>* offMain;
};

TEST_F(HttpClientTest, ACancelledRequestIsNeverCalledBackAndReleasesItsOwnerOnTheMainThread) {
    LoopbackServer server;
    server.start();
    std::atomic<int> offMain{0};
    auto owner = std::make_shared<Owner>(&offMain);
    std::weak_ptr<Owner> watch = owner;
    int calls = 0;
    auto request = HttpRequest::create();
    request->setUrl(server.url("http", "127.0.0.1", "/slow"));
    // The callback holds a copy of owner. Once the local pointer is reset and the request is moved
    // into send, watch expires when the client lets go of the callback.
    request->setResponseCallback(
        [owner, &calls](HttpClient*, const std::shared_ptr<HttpResponse>&) { ++calls; });
    owner.reset();
    uint64_t ticket = client.send(std::move(request));
    // Waits until the server is handling the request, so the cancel hits a running transfer rather
    // than one not yet started.
    ASSERT_TRUE(server.gate.waitEntered());
    client.cancel(ticket);
    EXPECT_TRUE(pumpUntil([&] { return watch.expired(); })) << "the transfer is dropped, not run to its end";
    server.gate.open();
    // With the gate open a late reply could still come; draining for a while would expose it in
    // calls.
    pumpFor(200ms);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(HttpClientTest, RepliesStillQueuedWhenTheClientGoesAwayAreDropped) {
    LoopbackServer server;
    server.start();
    int calls = 0;
    {
        HttpClient shortLived;
        Reply reply;
        shortLived.send(makeRequest(server.url("http", "127.0.0.1", "/hello"), &reply));
        shortLived.send(makeRequest(server.url("http", "127.0.0.1", "/slow"), &reply));
        ASSERT_TRUE(server.gate.waitEntered());
        // Leave once the first reply is queued for the main thread, without draining it.
        stage::MainThreadQueue& queue = stage::MainThreadQueue::getInstance();
        // Polls up to 5000 times 2 ms, about 10 s. Draining instead would run the callback and
        // defeat the case.
        for (int i = 0; i < 5000 && queue.pending() == 0; ++i) std::this_thread::sleep_for(2ms);
        ASSERT_GT(queue.pending(), 0u);
        calls = reply.calls;
    }
    // Opened after the client is gone, so its destructor has to return while /slow is still held.
    server.gate.open();
    pumpFor(100ms);  // must not touch the destroyed client or reply
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetOneReply) {
    LoopbackServer server;
    server.start();
    // Sized once and never grown: callbacks keep pointers to the elements, and a reallocation
    // would leave them dangling.
    std::vector<Reply> replies(20);
    for (size_t i = 0; i < replies.size(); ++i)
        client.send(makeRequest(server.url("http", "127.0.0.1", i % 2 ? "/hello" : "/missing"), &replies[i],
                                std::to_string(i)));
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& r : replies)
            if (r.calls == 0) return false;
        return true;
    }));
    for (size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].calls, 1);
        // The tag equals the index, so a response given to the wrong callback would be noticed;
        // odd indexes asked for /hello and succeed, even ones asked for /missing and fail.
        EXPECT_EQ(replies[i].response->getHttpRequest()->getTag(), std::to_string(i));
        EXPECT_EQ(replies[i].response->isSucceed(), i % 2 == 1);
    }
}

}  // namespace
