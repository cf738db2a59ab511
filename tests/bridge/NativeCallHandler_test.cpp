/*
 * Runs host text through the handler and follows it to a registered callback. A well-formed
 * envelope is parsed, its method name looked up and its parameters handed over by way of the
 * main-thread queue, so a test drains the queue before it looks at what was received. Text that
 * cannot be dispatched must leave one of three log messages and an empty queue. The last test
 * covers the field readers that callbacks use on the parameters they get.
 */
#include "bridge/NativeCallHandler.h"

#include <gmock/gmock.h>

#include "BridgeFixture.h"
#include "bridge/HostEnvelope.h"
#include "bridge/HostReply.h"

namespace {

class NativeCallHandlerTest : public BridgeFixture {
  protected:
    // The base set-up clears the queue and installs the transport first. Registering through use()
    // matters: the callback captures this, and the bridge's tables outlive the test, so the
    // tear-down has to reset the name.
    void SetUp() override {
        BridgeFixture::SetUp();
        Dispather::set(use("probe"), [this](const Json::Value& params) { received.push_back(params); });
    }

    // The text path as the JNI entry runs it; returns what went to standard error.
    std::string handle(const std::string& text) {
        ::testing::internal::CaptureStderr();
        NativeCallHandler::handle(text);
        return ::testing::internal::GetCapturedStderr();
    }

    std::vector<Json::Value> received;
};

// Comments before, inside and after the object are accepted, while other text after it makes the
// whole message invalid, as the cases of the log test show.
TEST_F(NativeCallHandlerTest, DispatchesAWellFormedEnvelopeWithCommentsAllowed) {
    EXPECT_EQ(handle("// from the host\n{\"calling_method_name\": \"probe\", /* x */ "
                     "\"calling_method_params\": {\"status\": 0}} // end\n/* and after */ \n"),
              "");
    drain();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["status"].asInt(), 0);
}

// A callback has to cope with a null value, since a missing parameter object does not stop the
// dispatch.
TEST_F(NativeCallHandlerTest, EnvelopeWithoutParamsDeliversNull) {
    handle("{\"calling_method_name\": \"probe\"}");
    drain();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].isNull());
}

// Every report goes through the engine's log (which the fixture keeps off standard error), never past it.
TEST_F(NativeCallHandlerTest, TextThatIsNotAnEnvelopeIsLoggedAndDispatchesNothing) {
    struct Case {
        std::string text;
        const char* logText;
    };
    // The cases fall into three groups: text that yields no root (empty, cut short, followed by
    // more text, nested too deeply, or a plain null), a root without a string as method name, and
    // a name nobody registered. The hundred closed brackets are valid JSON and are refused for
    // their depth alone.
    const Case cases[] = {
        {"", "root is null"},
        {"not json", "root is null"},
        {"null", "root is null"},
        {"{\"calling_method_name\": \"probe\"", "root is null"},
        {"{\"calling_method_name\": \"probe\"} x", "root is null"},
        {"{\"calling_method_name\": \"probe\"}{\"calling_method_name\": \"probe\"}", "root is null"},
        {"{\"calling_method_name\": \"probe\"},", "root is null"},
        {std::string(200000, '['), "root is null"},
        {"{\"calling_method_name\": \"probe\", \"calling_method_params\": " + std::string(100, '[') +
             std::string(100, ']') + "}",
         "root is null"},
        {"{}", "receive method name is null"},
        {"[\"probe\"]", "receive method name is null"},
        {"42", "receive method name is null"},
        {"\"probe\"", "receive method name is null"},
        {"{\"calling_method_name\": null}", "receive method name is null"},
        {"{\"calling_method_name\": [\"probe\"]}", "receive method name is null"},
        {"{\"calling_method_params\": {\"status\": 0}}", "receive method name is null"},
        {"{\"calling_method_name\": \"nobody\"}", "not callback handle these method:nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // Without this a message left by the case before could satisfy the check below.
        log->clear();
        EXPECT_EQ(handle(c.text), "");
        EXPECT_TRUE(log->contains(c.logText));
        EXPECT_EQ(drain(), 0u);
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(NativeCallHandlerTest, NestingUpToTheLimitAndLongTextsAreDelivered) {
    // With the envelope object around them, these arrays make kMaxDepth - 1 levels in all.
    const int depth = HostEnvelope::kMaxDepth - 2;  // the envelope object is one level
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    handle("{\"calling_method_name\": \"probe\", \"calling_method_params\": " + nested + "}");
    // 1 << 20 is 1,048,576 characters, so the text goes well past any small fixed buffer.
    const std::string longText(1 << 20, 'z');
    handle("{\"calling_method_name\": \"probe\", \"calling_method_params\": {\"sku\": \"" + longText +
           "\"}}");
    drain();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0].isArray());
    EXPECT_EQ(received[1]["sku"].asString(), longText);
}

TEST(HostReply, WrongTypesAndMissingFieldsReadAsTheDefault) {
    Json::Value params;
    params["status"] = "0";
    params["number"] = 3;
    params["sku"] = 17;
    EXPECT_EQ(HostReply::intOf(params, "status", 1), 1);
    EXPECT_EQ(HostReply::intOf(params, "number", 1), 3);
    EXPECT_EQ(HostReply::intOf(params, "missing", -1), -1);
    EXPECT_EQ(HostReply::stringOf(params, "sku", ""), "");
    EXPECT_EQ(HostReply::stringOf(Json::Value("text"), "sku", "none"), "none");
    EXPECT_EQ(HostReply::intOf(Json::Value(Json::arrayValue), "status", 7), 7);
    EXPECT_EQ(HostReply::intOf(Json::Value(), "status", 7), 7);
    Json::Value big;
    // 2^40 has only zeros in its low 32 bits: cut down to an int it would read as 0, the status of
    // success. The default must come back instead.
    big["status"] = Json::Value::Int64(1) << 40;
    EXPECT_EQ(HostReply::intOf(big, "status", 7), 7);
}

}  // namespace
