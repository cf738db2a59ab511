/*
 * Floods the bridge from a second thread while the test thread plays the main thread: it
 * registers, resets, sends and drains. Each message carries its sequence number, so counting per
 * number shows both losses and repeats. The vectors and off-thread counters are unsynchronised,
 * which holds only as long as the callbacks run inside drain() on the test thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ScriptedHost.h"
#include "bridge/Dispather.h"
#include "bridge/HostReply.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

namespace {

constexpr int kMessages = 10000;

Json::Value seqParams(int seq) {
    Json::Value params;
    params["seq"] = seq;
    return params;
}

// A host thread floods the bridge while the main thread sends, re-registers and resets other names and
// drains the queue as a frame would.
TEST(DispatherThreads, HostThreadFloodWhileTheMainThreadSendsAndResets) {
    auto& queue = stage::MainThreadQueue::getInstance();
    queue.clear();
    queue.setMainThread(std::this_thread::get_id());
    stage::Log::setStderrEnabled(false);
    auto host = std::make_shared<ScriptedHost>();
    Dispather::setTransport(host);

    std::vector<int> delivered(kMessages, 0);  // main thread only
    int offMainThread = 0;
    // Atomic, so the count is right whichever thread runs the pre-callback.
    std::atomic<int> preCalls{0};
    Dispather::setPreCallback("ping", [&](const Json::Value&) { preCalls.fetch_add(1); });
    Dispather::set("ping", [&](const Json::Value& params) {
        if (!queue.isMainThread()) ++offMainThread;
        // A missing or mistyped number reads as -1 and fails the range check, so it shows up as a
        // message not delivered.
        const int seq = HostReply::intOf(params, "seq", -1);
        if (seq >= 0 && seq < kMessages) ++delivered[seq];
    });
    std::vector<int> flapDelivered(kMessages, 0);
    int flapOffMain = 0;
    const Dispather::Callback flap = [&](const Json::Value& params) {
        if (!queue.isMainThread()) ++flapOffMain;
        const int seq = HostReply::intOf(params, "seq", -1);
        if (seq >= 0 && seq < kMessages) ++flapDelivered[seq];
    };

    std::atomic<bool> done{false};
    std::thread hostThread([&] {
        for (int seq = 0; seq < kMessages; ++seq) {
            host->send("ping", seqParams(seq));
            if (seq % 4 == 0) host->send("flap", seqParams(seq));
        }
        done = true;
    });

    int frames = 0;
    while (!done) {
        // Even frames register the callback along with a send and odd frames remove it, so a
        // "flap" message may find no receiver. That is why it is checked for at most one delivery,
        // and "ping" for exactly one.
        if (frames % 2 == 0) {
            Dispather::send("flap", Json::Value(), flap);
        } else {
            Dispather::reset("flap");
        }
        Dispather::send("frame", seqParams(frames), nullptr);
        queue.drain();
        ++frames;
    }
    // Only after the join can no further message arrive, so the drain loop that follows really
    // empties the queue.
    hostThread.join();
    while (queue.drain() > 0) {
    }

    for (int seq = 0; seq < kMessages; ++seq) {
        ASSERT_EQ(delivered[seq], 1) << "ping " << seq;
        ASSERT_LE(flapDelivered[seq], 1) << "flap " << seq;
    }
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(flapOffMain, 0);
    EXPECT_EQ(preCalls.load(), kMessages);
    EXPECT_EQ(host->count("frame"), static_cast<size_t>(frames));

    // The callbacks capture locals of this test by reference, and the bridge would keep them after
    // it returns.
    Dispather::reset("ping");
    Dispather::reset("flap");
    Dispather::resetPreCallback("ping");
    Dispather::setTransport(nullptr);
    stage::Log::setStderrEnabled(true);
}

}  // namespace
