/*
 * Drives Dispather from both ends: the game side calls its senders, and the scripted host records
 * what was sent and plays replies back with host->send. A reply's callback does not run inside
 * host->send but from the main-thread queue, so a test that expects a callback calls drain()
 * first. Messages that go nowhere are recognised by their log text. Callbacks outlive a test, so a
 * name goes through use() before it is registered and the fixture resets it at the end.
 */
#include "bridge/Dispather.h"

#include <gmock/gmock.h>

#include <functional>
#include <thread>

#include "BridgeFixture.h"

namespace {

using ::testing::ElementsAre;

// Assigning by key turns the null value into an object, so the result has one member and counts as
// params even when the value is null or 0.
Json::Value object(const char* key, const Json::Value& value) {
    Json::Value params;
    params[key] = value;
    return params;
}

class DispatherTest : public BridgeFixture {};

// Null params leave the params key out of the envelope altogether; the word null appears in the
// log line alone.
TEST_F(DispatherTest, EnvelopeWithoutParamsHasOnlyTheMethodName) {
    use("x");
    Dispather::send("x", Json::Value(), [](const Json::Value&) {});
    ASSERT_EQ(host->sent().size(), 1u);
    // The whole text is compared, so the three-space indent, the spaces around the colon and the
    // final newline are all part of the contract.
    EXPECT_EQ(host->sent()[0].text, "{\n   \"calling_method_name\" : \"x\"\n}\n");
    EXPECT_FALSE(host->sent()[0].hasParams);
    EXPECT_TRUE(log->contains("Send Message, name:x, params:null"));
}

TEST_F(DispatherTest, EnvelopeWithParamsIsStyledJson) {
    use("buy");
    Dispather::buy("com.tenmoor.brimvale.cp003", nullptr);
    ASSERT_EQ(host->sent().size(), 1u);
    EXPECT_EQ(host->sent()[0].text,
              "{\n   \"calling_method_name\" : \"buy\",\n"
              "   \"calling_method_params\" : {\n      \"sku\" : \"com.tenmoor.brimvale.cp003\"\n   }\n}\n");
    // The log prints the params on their own, so sku is indented by three spaces here and by six
    // inside the envelope.
    EXPECT_TRUE(
        log->contains("Send Message, name:buy, params:{\n   \"sku\" : \"com.tenmoor.brimvale.cp003\"\n}"));
}

TEST_F(DispatherTest, ConvenienceSendersUseTheirMethodParamsAndCallback) {
    const Dispather::Callback cb = [](const Json::Value&) {};
    struct Case {
        const char* method;
        std::function<void()> call;
        // A null value means the sender passes no params; the hasParams check below is derived
        // from it.
        Json::Value params;
        bool keepsCallback;
    };
    // The lambdas that pass cb hold it by reference, so cb has to be declared before this table
    // and outlive it.
    const Case cases[] = {
        {"email", [] { Dispather::email(); }, Json::Value(), false},
        {"notify", [] { Dispather::notify(); }, Json::Value(), false},
        {"review", [] { Dispather::review(); }, Json::Value(), false},
        {"getUUID", [&] { Dispather::getUUID(cb); }, Json::Value(), true},
        {"getAppName", [&] { Dispather::getAppName(cb); }, Json::Value(), true},
        {"buy", [&] { Dispather::buy("com.tenmoor.brimvale.bt002", cb); },
         object("sku", "com.tenmoor.brimvale.bt002"), true},
        {"showCBADs", [] { Dispather::showCBADs("Level Complete"); }, object("location", "Level Complete"),
         false},
        {"showCBMore", [&] { Dispather::showCBMore(cb); }, Json::Value(), true},
        {"showCBVideo", [&] { Dispather::showCBVideo(cb); }, Json::Value(), true},
        {"fbInvite", [&] { Dispather::fbInvite("https://invite.example/x", cb); },
         object("appLinkUrl", "https://invite.example/x"), true},
        {"umeng_on_event", [] { Dispather::event("megawin"); }, object("eventId", "megawin"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        use(c.method);
        Dispather::set(c.method, [](const Json::Value&) {});  // a sender without callback must clear it
        // Forgets the previous case's message, so that sent()[0] belongs to this call.
        host->clear();
        c.call();
        ASSERT_EQ(host->sent().size(), 1u);
        EXPECT_EQ(host->sent()[0].name, c.method);
        EXPECT_EQ(host->sent()[0].hasParams, !c.params.isNull());
        EXPECT_EQ(host->sent()[0].params, c.params);
        // For "email" the callback set above must be gone after the call; for "buy" one must be
        // present, namely cb.
        EXPECT_EQ(Dispather::hasCallback(c.method), c.keepsCallback);
    }
}

TEST_F(DispatherTest, SendLogsTheCallbackTableSize) {
    // The table lives for the process: names new to it, even when the test repeats.
    static int run = 0;
    // use() returns a reference into a vector that may reallocate on the next call, so both names
    // are kept as copies. The first run uses size.a.0 and size.b.0, a repeat in the same process
    // size.a.1 and size.b.1.
    const std::string a = use("size.a." + std::to_string(run)), b = use("size.b." + std::to_string(run));
    ++run;
    Dispather::send(a, Json::Value(), nullptr);
    // Read after the first send, so a is already counted. A null callback takes an entry too:
    // sending b with nullptr raises the size by one.
    const size_t before = Dispather::callbackCount();
    EXPECT_TRUE(log->contains("callback size:" + std::to_string(before)));
    Dispather::send(b, Json::Value(), nullptr);
    EXPECT_TRUE(log->contains("callback size:" + std::to_string(before + 1)));
    Dispather::send(a, Json::Value(), nullptr);  // a known name neither grows nor shrinks the table
    // One line comes from sending b and one from sending a again. Had the second send of a added
    // an entry, its line would show before + 2 and the count here would be 1.
    EXPECT_EQ(log->count("callback size:" + std::to_string(before + 1)), 2u);
}

// The callback is stored before the name is checked, so even the empty name has to go through
// use() to be reset afterwards.
TEST_F(DispatherTest, EmptyNameIsLoggedAndNotSentButItsCallbackIsStored) {
    use("");
    Dispather::send("", Json::Value(), [](const Json::Value&) {});
    EXPECT_TRUE(log->contains("method name is empty, return"));
    EXPECT_TRUE(host->sent().empty());
    EXPECT_TRUE(Dispather::hasCallback(""));
}

TEST_F(DispatherTest, ReplyRunsOnTheMainThreadAtTheNextDrainAndStaysRegistered) {
    use("getUUID");
    std::vector<std::string> uuids;
    Dispather::getUUID([&](const Json::Value& reply) { uuids.push_back(reply["uuid"].asString()); });
    host->send("getUUID", object("uuid", "u-1"));
    // Receiving the reply has only queued it; the log line below is written at that moment,
    // without waiting for the drain.
    EXPECT_TRUE(uuids.empty());
    EXPECT_TRUE(log->contains("Receive Message, name:getUUID, params:{\n   \"uuid\" : \"u-1\"\n}"));
    drain();
    // No second getUUID call is made, so u-2 arrives only if the first reply left the callback in
    // place.
    host->send("getUUID", object("uuid", "u-2"));
    drain();
    EXPECT_THAT(uuids, ElementsAre("u-1", "u-2"));
}

TEST_F(DispatherTest, OnlyTheLastCallbackOfANameRunsOncePerReply) {
    use("readGameData");
    int first = 0, second = 0;
    Dispather::send("readGameData", Json::Value(), [&](const Json::Value&) { ++first; });
    Dispather::send("readGameData", Json::Value(), [&](const Json::Value&) { ++second; });
    host->send("readGameData", object("chips", "10"));
    // Both replies are queued before a single drain. Each runs the callback registered last, so
    // second reaches 2, while the first callback was replaced before any reply came.
    host->send("readGameData", object("chips", "11"));
    drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(DispatherTest, ReplyAfterResetIsLoggedAndDropped) {
    use("showCBVideo");
    int calls = 0;
    Dispather::showCBVideo([&](const Json::Value&) { ++calls; });
    Dispather::reset("showCBVideo");
    host->send("showCBVideo", object("status", 0));
    // The callback was already gone when the reply arrived, so nothing was queued. The next test
    // covers the other order, with the reply queued first.
    EXPECT_EQ(drain(), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log->contains("not callback handle these method:showCBVideo"));
}

// A scene resets its callback when it goes away; a reply already queued must not reach it.
TEST_F(DispatherTest, ReplyQueuedBeforeAResetDoesNotRunAfterIt) {
    use("topScores");
    int calls = 0;
    Dispather::send("topScores", Json::Value(), [&](const Json::Value&) { ++calls; });
    host->send("topScores", object("scores", Json::Value(Json::arrayValue)));
    // The reply is already in the queue here, so a check at receive time is not enough: the reset
    // has to take effect when the queued entry is run.
    Dispather::reset("topScores");
    drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log->contains("reply to topScores dropped"));
}

// A message the host starts by itself takes the same way in as a reply: queued by host->send, run
// by drain().
TEST_F(DispatherTest, SetRegistersAHostStartedMessageWithoutSending) {
    use("onTJReward");
    std::string reward;
    Dispather::set("onTJReward", [&](const Json::Value& params) { reward = params["reward"].asString(); });
    EXPECT_TRUE(host->sent().empty());
    host->send("onTJReward", object("reward", "3000"));
    drain();
    EXPECT_EQ(reward, "3000");
}

TEST_F(DispatherTest, PreCallbackRunsAtOnceOnTheHostThreadBeforeTheReplyOnTheMainThread) {
    use("buy");
    std::vector<std::string> order;
    std::thread::id preThread, replyThread;
    Dispather::setPreCallback("buy", [&](const Json::Value& params) {
        preThread = std::this_thread::get_id();
        order.push_back("pre " + params["sku"].asString());
    });
    Dispather::buy("com.tenmoor.brimvale.ss001", [&](const Json::Value& params) {
        replyThread = std::this_thread::get_id();
        order.push_back("reply " + params["sku"].asString());
    });
    std::thread hostThread([&] { host->send("buy", object("sku", "com.tenmoor.brimvale.ss001")); });
    // The id has to be read before join(), because a joined std::thread reports the id of no
    // thread.
    const std::thread::id hostId = hostThread.get_id();
    // Joining also orders the writes to order and preThread before the reads below, so the test
    // needs no lock.
    hostThread.join();
    // Only the pre callback has run so far; the reply waits in the queue although the host's call
    // has returned.
    EXPECT_THAT(order, ElementsAre("pre com.tenmoor.brimvale.ss001"));
    EXPECT_EQ(preThread, hostId);
    EXPECT_TRUE(log->contains("pre callback need handle it"));
    drain();
    EXPECT_THAT(order, ElementsAre("pre com.tenmoor.brimvale.ss001", "reply com.tenmoor.brimvale.ss001"));
    EXPECT_EQ(replyThread, std::this_thread::get_id());
}

// The two kinds of callback are registered separately. A pre callback handles the message at once
// but does not count as the reply callback, so nothing is queued.
TEST_F(DispatherTest, PreCallbackAloneStillLogsTheMissingReplyCallback) {
    use("buy");
    int credited = 0;
    Dispather::setPreCallback("buy", [&](const Json::Value&) { ++credited; });
    host->send("buy", object("sku", "com.tenmoor.brimvale.cp001"));
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(drain(), 0u);
    EXPECT_TRUE(log->contains("not callback handle these method:buy"));
}

TEST_F(DispatherTest, ReceiveWithoutAStringNameIsLoggedAndDropped) {
    use("x");
    int calls = 0;
    Dispather::set("x", [&](const Json::Value&) { ++calls; });
    // A null, a number and an object as the name: none is a string, so each call logs one line and
    // queues nothing. receive() is called directly because it takes the name as a JSON value.
    Dispather::receive(Json::Value(), object("a", 1));
    Dispather::receive(Json::Value(5), Json::Value());
    Dispather::receive(object("x", 1), Json::Value());
    EXPECT_EQ(log->count("receive method name is null"), 3u);
    EXPECT_EQ(drain(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(DispatherTest, AThrowingCallbackLosesOnlyItsMessage) {
    use("isSignIn");
    int good = 0;
    Dispather::set("isSignIn", [&](const Json::Value& params) {
        (void)params["status"].asInt();  // jsoncpp throws on "status" as a string
        ++good;
    });
    Dispather::setPreCallback("isSignIn", [](const Json::Value& params) { (void)params["status"].asInt(); });
    // With "zero" both callbacks throw: the pre callback during this call, the other during the
    // drain. That gives the two failure lines, and shows that a throwing pre callback does not
    // stop the reply from being queued.
    host->send("isSignIn", object("status", "zero"));
    host->send("isSignIn", object("status", 0));
    drain();
    // The second message has status 0, which both callbacks accept, so the earlier exception ended
    // neither the drain nor the registration.
    EXPECT_EQ(good, 1);
    EXPECT_EQ(log->count("host callback of isSignIn failed"), 2u);
}

TEST_F(DispatherTest, WithoutATransportMessagesAreDroppedSilently) {
    use("getUUID");
    Dispather::setTransport(nullptr);
    Dispather::getUUID(nullptr);
    // The fixture still owns the host after it is detached, so its record can be read; the send is
    // logged even though no transport takes it.
    EXPECT_TRUE(host->sent().empty());
    EXPECT_TRUE(log->contains("Send Message, name:getUUID"));
}

}  // namespace
