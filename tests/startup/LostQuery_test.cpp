// The remote configuration as the query reads it: what it stores, when it looks up a refund, and how
// it treats a file of the wrong shape.
#include "StartupFixture.h"
#include "stage/network/HttpResponse.h"

namespace {

// Counts both outcomes and keeps the last refund. After a failure info still has its initial
// amounts, which is why the failing cases can expect 0 coins.
struct Recorder : LostObserver {
    int successes = 0;
    int failures = 0;
    UserInfo info;
    void onLostSuccess(UserInfo i) override {
        ++successes;
        info = i;
    }
    void onLostFail(std::string) override { ++failures; }
};

struct FileCase {
    const char* name;
    const char* text;
    int storedVersion;
    bool refund;  // onLostSuccess (else onLostFail)
    int versionAfter;
    // The default of -1 tells a setting that was never stored from one stored as 0.
    int ld;  // stored "ld", -1 when absent
    int64_t coins;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoteFiles : public StartupFixture, public ::testing::WithParamInterface<FileCase> {
  protected:
    // Hands the query a finished reply directly, with no transfer involved, so the address given
    // to the query plays no part and the outcome is known when the call returns.
    void deliver(LostQuery* query, const std::string& body, bool ok = true) {
        auto response = std::make_shared<stage::HttpResponse>(stage::HttpRequest::create());
        response->setSucceed(ok);
        response->responseData().assign(body.begin(), body.end());
        query->onReqComplete(nullptr, response);
    }
};

TEST_P(RemoteFiles, AreStoredAndRefundedAsTheirVersionSays) {
    const FileCase& c = GetParam();
    // A storedVersion of 0 leaves the key absent, as on a first start.
    if (c.storedVersion) defaults()->setIntegerForKey("cfg_ver", c.storedVersion);
    LostQuery query("https://config.example/x", kDevice);
    Recorder recorder;
    query.setObserver(&recorder);
    deliver(&query, c.text);
    EXPECT_EQ(recorder.successes + recorder.failures, 1) << "one notification per reply";
    EXPECT_EQ(recorder.successes, c.refund ? 1 : 0);
    EXPECT_EQ(defaults()->getIntegerForKey("cfg_ver", 0), c.versionAfter);
    EXPECT_EQ(defaults()->getIntegerForKey("ld", -1), c.ld);
    EXPECT_EQ(recorder.info.coins, c.coins);
    // A refund is kept as pending only if it succeeded and holds some amount; the later credit
    // relies on that record.
    EXPECT_EQ(PendingRefund::load().has_value(), c.refund && !recorder.info.isZero());
}

// A refund needs a "ver" above the stored one and an object under the device id.
// "NewerWithoutEntry" still moves the version from 5 to 6, while "NoVer" and "SameVer" store "ld"
// without refunding. Text that is no JSON object, or is nested too deeply, stores nothing. A "ver"
// given as text, negative or beyond 32 bits (4294967296 is 2 to the 32nd) counts as absent.
// Amounts may be text or numbers, and a "cp" of another type counts as 0 without failing the
// refund.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteFiles,
    ::testing::Values(
        FileCase{"NoVer", R"({"ld": 4, "dev-1": {"cp": "10"}})", 0, false, 0, 4, 0},
        FileCase{"SameVer", R"({"ver": 5, "ld": 1, "dev-1": {"cp": "10"}})", 5, false, 5, 1, 0},
        FileCase{"NewerWithoutEntry", R"({"ver": 6, "other": {"cp": "10"}})", 5, false, 6, -1, 0},
        FileCase{"Refund", R"({"ver": 2, "dev-1": {"cp": "1000"}})", 0, true, 2, -1, 1000},
        FileCase{"RefundAsNumbers", R"({"ver": 2, "dev-1": {"cp": 250, "bt": 1}})", 0, true, 2, -1, 250},
        FileCase{"NotJson", "<html>502</html>", 0, false, 0, -1, 0},
        FileCase{"NotAnObject", R"([{"ver": 9}])", 0, false, 0, -1, 0},
        FileCase{
            "NestedTooDeep",
            R"({"ver": 9, "auo": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[0]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
            0, false, 0, -1, 0},
        FileCase{"WrongTypes", R"({"ld": "4", "auo": true, "ver": "7", "dev-1": {"cp": "10"}})", 0, false, 0,
                 -1, 0},
        FileCase{"VerOutOfRange", R"({"ver": 4294967296, "dev-1": {"cp": "10"}})", 0, false, 0, -1, 0},
        FileCase{"NegativeVer", R"({"ver": -2, "dev-1": {"cp": "10"}})", 0, false, 0, -1, 0},
        FileCase{"EntryNotAnObject", R"({"ver": 3, "ld": 2, "dev-1": ["cp", "10"]})", 0, false, 3, 2, 0},
        FileCase{"AmountsOfTheWrongType", R"({"ver": 3, "dev-1": {"cp": {"n": 1}, "bt": "2"}})", 0, true, 3,
                 -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteFiles, TheSettingsAreStoredWhateverTheVersionAndOnlyWithTheirType) {
    // The stored version 9 is above the file's 1, so no refund is due, and the settings must be
    // taken all the same.
    defaults()->setIntegerForKey("cfg_ver", 9);
    LostQuery query("https://config.example/x", kDevice);
    deliver(&query, R"({"ver": 1, "ld": 1, "ios_fb_show": 2, "auo": 0, "srv": 3, "amazon": 4, "jr": 5,
                        "amz_video": 6, "httpsrv": "https://packages.example/brimvale/"})");
    const std::vector<std::pair<const char*, int>> expected = {
        {"ld", 1}, {"ios_fb_show", 2}, {"auo", 0}, {"srv", 3}, {"amazon", 4}, {"jr", 5}, {"amz_video", 6}};
    for (const auto& [key, value] : expected) EXPECT_EQ(defaults()->getIntegerForKey(key, -1), value) << key;
    EXPECT_EQ(defaults()->getStringForKey("httpsrv", ""), "https://packages.example/brimvale/");
}

// The package server decides what is unpacked into the writable folder.
TEST_F(RemoteFiles, ThePackageServerIsTakenOnlyAsAnHttpsAddress) {
    struct Address {
        const char* text;
        bool allowFile;
        bool accepted;
    };
    const std::vector<Address> table = {
        {"https://packages.example/", false, true},  {"http://packages.example/", false, false},
        {"HTTPS://packages.example/", false, false}, {"https:///etc/", false, false},
        {"file:///tmp/packages/", false, false},     {"file:///tmp/packages/", true, true},
        {"ftp://packages.example/", true, false},    {"", true, false}};
    for (const Address& a : table)
        EXPECT_EQ(RemoteConfig::isAcceptedServer(a.text, a.allowFile), a.accepted)
            << a.text << " " << a.allowFile;
    LostQuery query("https://config.example/x", kDevice);
    deliver(&query, R"({"httpsrv": "http://attacker.example/"})");
    // The key was absent before, so a refused address leaves no trace, and the same goes for the
    // number below.
    EXPECT_FALSE(defaults()->hasKey("httpsrv"));
    deliver(&query, R"({"httpsrv": 7})");
    EXPECT_FALSE(defaults()->hasKey("httpsrv"));
}

TEST_F(RemoteFiles, AFailedReplyOrAnAddressThatIsNotHttpsEndsInOneFailure) {
    Recorder recorder;
    LostQuery failed("https://config.example/x", kDevice);
    failed.setObserver(&recorder);
    deliver(&failed, "", false);
    // A missing response must end like a failed one. The recorder is shared, so its count runs on
    // through this test: two failures here, a third from the plain address.
    failed.onReqComplete(nullptr, nullptr);
    EXPECT_EQ(recorder.failures, 2);
    LostQuery plain("http://config.example/x", kDevice);
    plain.setObserver(&recorder);
    // The address is refused inside query() itself, which is why the failure can be checked
    // without waiting.
    plain.query();
    EXPECT_EQ(recorder.failures, 3);
    EXPECT_TRUE(logs->contains("not an https address"));
}

// A reply beyond the cap is cut off by the transfer and counts as a failure.
TEST_F(RemoteFiles, AReplyBeyondTheSizeCapFails) {
    // The padding alone is as long as the cap, so the JSON around it pushes the reply over. The
    // text is otherwise valid with a newer version, which leaves the size as the only reason to
    // fail, and "cfg_ver" must stay unset.
    writeConfig(std::string(R"({"ver": 8, "pad": ")") + std::string(LostQuery::kMaxReplyBytes, 'x') + "\"}");
    LostQuery query("file://" + configPath(), kDevice);
    Recorder recorder;
    query.setObserver(&recorder);
    query.query();
    // Waits for either outcome, so an unexpected success shows up in the check below and does not
    // use up the wait.
    ASSERT_TRUE(waitFor([&] { return recorder.failures + recorder.successes > 0; }));
    EXPECT_EQ(recorder.failures, 1);
    EXPECT_EQ(defaults()->getIntegerForKey("cfg_ver", 0), 0);
}

// Released while its reply is out (the scene went away): the reply is dropped, nothing is told.
TEST_F(RemoteFiles, AQueryReleasedBeforeItsReplyIsNeverCalledBack) {
    writeConfig(R"({"ver": 8, "ld": 3})");
    Recorder recorder;
    auto* query = new LostQuery("file://" + configPath(), kDevice);
    query->setObserver(&recorder);
    query->query();
    // Gives up the reference that came with new while the transfer is still out. The query must
    // not reach the observer after this.
    query->release();
    // Gives the transfer real time to finish, then drain() runs whatever it left for the main
    // thread. Without both steps the zero count could merely mean that the reply had not come in
    // yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stage::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(recorder.failures + recorder.successes, 0);
}

}  // namespace
