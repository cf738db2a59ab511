// The configuration loading scene: its jobs through the scripted host, the one-second checks, the
// sign-in retries, the time-out and the single hand-over.
#include "StartupFixture.h"

namespace {

using Loading = StartupFixture;

// The counts are read straight after start(), with no time advanced: a stored id leaves nothing to
// wait for before sign-in and the query.
TEST_F(Loading, AStoredDeviceIdSkipsGetUUIDAndStartsSignInAndQueryAtOnce) {
    defaults()->setStringForKey("uuid", kDevice);
    LoadingCFG* loading = start();
    EXPECT_EQ(host->count("getUUID"), 0u);
    EXPECT_EQ(host->count("isSignIn"), 1u);
    EXPECT_TRUE(loading->uuidDone());
    EXPECT_EQ(loading->uuid(), kDevice);
    EXPECT_TRUE(logs->contains(">>querying, uid:dev-1"));
}

TEST_F(Loading, HandsOverOnceAtTheFirstCheckAfterEveryJobIsDone) {
    answerEverything(1, kDevice, 0, cloudRecord("500", "0"));
    LoadingCFG* loading = start();
    ASSERT_TRUE(waitFor([&] { return loading->lostDone() && loading->readDone(); }));
    EXPECT_TRUE(loading->uuidDone() && loading->syncDone());
    EXPECT_TRUE(centre->isSignedIn());
    // The jobs are done, but the hand-over waits for the one-second check: nothing at 0.9 s, then
    // once at 0.9 + 0.2 = 1.1 s.
    harness.advanceSeconds(0.9f);
    EXPECT_EQ(handOvers, 0) << "not before the first check";
    harness.advanceSeconds(0.2f);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(handedOverToNext());
    EXPECT_EQ(logs->count("all jobs done"), 1u);
    // Runs past the 30-second limit to show that a finished hand-over also ends the time-out.
    harness.advanceSeconds(31.f);
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(logs->contains("time out >>"));
    EXPECT_EQ(host->count("saveGameData"), 1u) << "saved before the hand-over";
}

struct SignInCase {
    const char* name;
    int storedPlatform;    // -1: none stored, the host is asked
    int answeredPlatform;  // what "getPlatform" replies
    // The total of "isSignIn" requests the host receives, the first one included.
    size_t attempts;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const SignInCase& c, std::ostream* out) {
    *out << c.name;
}

class SignInRetries : public Loading, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInRetries, FailedSignInIsTriedOneSecondApartThenTheCloudIsStillRead) {
    const SignInCase& c = GetParam();
    // With -1 the key stays absent, which is what makes the scene ask the host for the platform.
    if (c.storedPlatform >= 0) defaults()->setIntegerForKey("platform", c.storedPlatform);
    // The third argument is the sign-in status: 1 makes every attempt fail, where the signed-in
    // tests pass 0.
    answerEverything(c.answeredPlatform, kDevice, 1, cloudRecord("500", "0"));
    LoadingCFG* loading = start();
    EXPECT_EQ(host->count("getPlatform"), c.storedPlatform >= 0 ? 0u : 1u);
    ASSERT_TRUE(waitFor([&] { return loading->lostDone(); }));
    // Fifteen seconds cover 11 attempts one second apart with some to spare, yet stay well below
    // the 30-second time-out, so the hand-over counted below comes from finished jobs. Emptying
    // the main-thread queue after each second lets a reply be handled before the next second
    // begins.
    for (int second = 0; second < 15; ++second) {
        harness.advanceSeconds(1.f);
        waitFor([&] { return stage::MainThreadQueue::getInstance().pending() == 0; });
    }
    EXPECT_EQ(host->count("isSignIn"), c.attempts);
    EXPECT_EQ(host->count("readGameData"), 1u) << "a failed sign-in still reads the cloud save";
    EXPECT_FALSE(centre->isSignedIn());
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(logs->contains("exceed isSignIn count, fail"));
}

// Platform 1 gets 11 attempts and platform 2 gets 2. In "stored2" the host would answer 1, yet 2
// attempts are expected, so the stored value has to win. The last argument turns each case's name
// into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Platforms, SignInRetries,
                         ::testing::Values(SignInCase{"stored1", 1, 1, 11}, SignInCase{"stored2", 2, 1, 2},
                                           SignInCase{"asked1", -1, 1, 11}, SignInCase{"asked2", -1, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loading, ASilentHostTimesOutAt30SecondsWithTheLocalRecord) {
    // No answers are set up, so every job stays open and all four flags in the log line are 0. The
    // limit is bracketed by 29.8 s and 29.8 + 0.3 = 30.1 s.
    LoadingCFG* loading = start();
    harness.advanceSeconds(29.8f);
    EXPECT_EQ(handOvers, 0);
    EXPECT_FALSE(loading->handedOver());
    harness.advanceSeconds(0.3f);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(logs->contains("time out >> uuid:0, lost:0, sync:0, read:0"));
    EXPECT_TRUE(centre->isLoaded());
    EXPECT_EQ(centre->getChips(), 10000) << "the local record of a new player";
    harness.advanceSeconds(5.f);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(Loading, TheTimeOutKeepsACloudRecordAlreadyRead) {
    // Without a configuration reply the refund job stays open, so only the time-out can end this
    // start. By then the cloud record is loaded, and the fallback to the local record must leave
    // it alone, as must the save sent to the host.
    silentConfigServer();
    answerEverything(1, kDevice, 0, cloudRecord("777777", "5000"));
    LoadingCFG* loading = start();
    ASSERT_TRUE(waitFor([&] { return loading->readDone(); }));
    EXPECT_EQ(centre->getChips(), 777777);
    harness.advanceSeconds(30.1f);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(logs->contains("time out >> uuid:1, lost:0, sync:1, read:1"));
    EXPECT_EQ(centre->getChips(), 777777) << "not reloaded over by the local record";
    EXPECT_EQ(host->sent("saveGameData").back().params["chips"].asString(), "777777");
}

TEST_F(Loading, AnEmptyDeviceIdSkipsTheRefundAtOnceAndIsNotStored) {
    answerEverything(1, "", 0, cloudRecord("500", "0"));
    LoadingCFG* loading = start();
    ASSERT_TRUE(waitFor([&] { return loading->readDone(); }));
    // With no id there is nothing to look a refund up by, so the job counts as done without a
    // query being logged. Otherwise the scene would have to wait for the time-out.
    EXPECT_TRUE(loading->lostDone());
    EXPECT_FALSE(logs->contains(">>querying"));
    EXPECT_FALSE(defaults()->hasKey("uuid"));
    harness.advanceSeconds(1.1f);
    EXPECT_EQ(handOvers, 1);
}

// Host replies are outside input: a member of the wrong type is logged and taken as absent.
TEST_F(Loading, HostRepliesOfTheWrongTypeAreSkippedWithoutACrash) {
    // Each reply carries the expected member with the wrong type: text for the platform number, an
    // object for the id, text for the status, and an array for the chips.
    Json::Value platform;
    platform["platform"] = "2";
    host->answer("getPlatform", platform);
    Json::Value uuid;
    uuid["uuid"]["nested"] = 1;
    host->answer("getUUID", uuid);
    Json::Value status;
    status["status"] = "0";
    host->answer("isSignIn", status);
    Json::Value cloud = cloudRecord("900", "99");
    cloud["chips"] = Json::Value(Json::arrayValue);
    host->answer("readGameData", cloud);
    LoadingCFG* loading = start();
    ASSERT_TRUE(waitFor([&] { return loading->uuidDone(); }));
    EXPECT_FALSE(defaults()->hasKey("platform"));
    // A platform that can't be read is not stored and leaves the retry limit at its default.
    EXPECT_EQ(loading->maxRetryCount(), LoadingCFG::kSignInRetries);
    EXPECT_EQ(loading->uuid(), "");
    EXPECT_TRUE(loading->lostDone());
    harness.advanceSeconds(12.f);  // the scene has handed over meanwhile: loading is gone
    EXPECT_FALSE(centre->isSignedIn()) << "a status given as text is no sign-in";
    EXPECT_EQ(host->count("isSignIn"), 11u);
    EXPECT_EQ(centre->getChips(), 10000) << "an unreadable cloud record falls back to the local one";
    EXPECT_EQ(handOvers, 1);
}

TEST_F(Loading, RepliesAfterTheHandOverReachNothing) {
    LoadingCFG* loading = start();
    harness.advanceSeconds(30.1f);
    ASSERT_EQ(handOvers, 1);
    (void)loading;
    // The hand-over has to remove the callbacks, since host replies can still arrive once the
    // scene is gone.
    EXPECT_FALSE(Dispather::hasCallback("readGameData"));
    const int64_t chips = centre->getChips();
    // An "ots" this high would beat the local record if anything still read it, so unchanged chips
    // show that the reply was ignored. The frames stepped below give queued work a chance to run
    // before the checks.
    host->send("readGameData", cloudRecord("999999", "999999"));
    Json::Value uuid;
    uuid["uuid"] = "late";
    host->send("getUUID", uuid);
    harness.stepFrames(3);
    EXPECT_EQ(centre->getChips(), chips);
    EXPECT_FALSE(defaults()->hasKey("uuid"));
    EXPECT_EQ(handOvers, 1);
}

TEST_F(Loading, TheFirstSceneHoldsTheLoadingLayerInATransparentLayerOfTheLayoutSize) {
    stage::Scene* first = LoadingCFG::scene();
    harness.runScene(first);
    harness.stepFrames(1);
    auto* loading = harness.findByType<LoadingCFG>();
    ASSERT_NE(loading, nullptr);
    auto* area = dynamic_cast<stage::LayerColor*>(loading->getParent());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getOpacity(), 0);
    EXPECT_FLOAT_EQ(area->getContentSize().width, kFIXED_WIDTH);
    EXPECT_FLOAT_EQ(area->getContentSize().height, kFIXED_HEIGHT);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

}  // namespace
