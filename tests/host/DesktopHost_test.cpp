/*
 * Drives the desktop host through the game's message dispatcher and checks its replies, its log
 * lines and the files it leaves behind. Each test fills in options, starts a host, sends messages
 * by name and then waits for the host to go idle before the replies are handed out on the test's
 * thread. Starting again in the same test stands for the next run of the program: the host object
 * is new while the directory stays, so what it still knows was kept on disk. Expectations on
 * replies therefore come after a wait.
 */
#include "DesktopHost.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "DesktopTransport.h"
#include "bridge/HostEnvelope.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "stage/platform/FileUtils.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Tests set options before startHost, which passes them to the new host. The options and the
// directory outlive a restart; desktop does not.
class DesktopHostTest : public BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // The state file and the analytics log are looked for under the writable path, so each
        // test gets a directory of its own and starts without a kept state.
        stage::FileUtils::getInstance().setWritablePath(dir);
        // A short pretend view keeps the tests quick; the video test sets a longer one because it
        // has to catch the host while still busy.
        options.videoViewTime = 50ms;
    }

    // The host goes down first, while the log and the dispatcher set up by the base fixture are
    // still in place.
    void TearDown() override {
        stopHost();
        BridgeFixture::TearDown();
    }

    // The old host is stopped before the new one is installed, so two hosts never work on the same
    // state file at once.
    void startHost() {
        stopHost();
        desktop = DesktopTransport::install(options);
    }

    // The transport is taken out first, so nothing sent from then on reaches a host that is
    // stopping. The null check lets this run before the first start, and again in TearDown after a
    // test.
    void stopHost() {
        Dispather::setTransport(nullptr);
        if (desktop) desktop->stop();
        desktop.reset();
    }

    // Sends and returns every reply the host gives to name, as the main thread sees them.
    std::vector<Json::Value> ask(const std::string& name, const Json::Value& params = Json::Value()) {
        std::vector<Json::Value> replies;
        // The callback writes to a local vector by reference. It must have run, or be dropped,
        // before this method returns, which is why settle and reset both come before the return.
        Dispather::send(use(name), params,
                        [&replies](const Json::Value& reply) { replies.push_back(reply); });
        settle();
        Dispather::reset(name);
        return replies;
    }

    // Waits for the host, then delivers what it queued. The order matters: draining first would
    // miss replies still being made. It needs a started host, since desktop is null until
    // startHost.
    void settle() {
        EXPECT_TRUE(desktop->waitIdle(5s));
        drain();
    }

    // The name is appended as it stands, so the separator has to come from getWritablePath.
    std::string readFile(const std::string& name) {
        return testsupport::readFile(stage::FileUtils::getInstance().getWritablePath() + name);
    }

    // A JSON object with one member, used both for parameters and for the expected replies.
    static Json::Value object(const char* key, const Json::Value& value) {
        Json::Value params;
        params[key] = value;
        return params;
    }

    // Must stay above dir, which is initialised from it; members are built in the order they are
    // declared.
    testsupport::TempDir temp{"host", testsupport::TempDir::Writable::No};
    const std::string dir = temp.root().string();
    DesktopHost::Options options;
    std::shared_ptr<DesktopHost> desktop;
};

TEST_F(DesktopHostTest, AnswersPlatformAppNameAndAKeptDeviceId) {
    options.platform = 3;
    options.appName = "Brimvale Desk";
    startHost();
    EXPECT_THAT(ask("getPlatform"), ElementsAre(object("platform", 3)));
    EXPECT_THAT(ask("getAppName"), ElementsAre(object("appname", "Brimvale Desk")));
    const auto first = ask("getUUID");
    ASSERT_EQ(first.size(), 1u);
    const std::string uuid = first[0]["uuid"].asString();
    // The form of a random, version 4 UUID: the third group opens with 4 and the fourth with 8, 9,
    // a or b.
    EXPECT_THAT(
        uuid, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_THAT(ask("getUUID"), ElementsAre(object("uuid", uuid)));

    startHost();  // the next run of the program
    EXPECT_THAT(ask("getUUID"), ElementsAre(object("uuid", uuid)));
}

// --device-id: the id given is answered for this run only; the kept one stays for the next.
TEST_F(DesktopHostTest, AGivenDeviceIdIsAnsweredWithoutReplacingTheKeptOne) {
    startHost();
    const std::string kept = ask("getUUID").at(0)["uuid"].asString();
    options.deviceId = "brimvale-desktop-test-device";
    startHost();
    EXPECT_THAT(ask("getUUID"), ElementsAre(object("uuid", "brimvale-desktop-test-device")));
    // With the text emptied no id is given any more, so the id made in the first run must come
    // back unchanged.
    options.deviceId.clear();
    startHost();
    EXPECT_THAT(ask("getUUID"), ElementsAre(object("uuid", kept)));
}

TEST_F(DesktopHostTest, LogsEveryMessageInBothDirectionsInOneLine) {
    startHost();
    ask("getPlatform");
    EXPECT_TRUE(log->contains("host <- getPlatform null"));
    EXPECT_TRUE(log->contains("host -> getPlatform {\"platform\":1}"));
    ask("nonsense", object("a", 1));
    EXPECT_TRUE(log->contains("host <- nonsense {\"a\":1}"));
    EXPECT_TRUE(log->contains("host: unknown method \"nonsense\", ignored"));
    for (const auto& line : log->lines()) {
        // Messages are logged as "host <-" or "host ->", remarks as "host:". The prefix with its
        // blank picks the messages and leaves the remarks out.
        if (line.rfind("host ", 0) == 0) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

// Status 0 means signed in and 1 signed out. The change is announced to the handler set for
// isSignIn, although signIn itself is sent without a callback.
TEST_F(DesktopHostTest, SignInStateIsKeptAndChangesAreAnnouncedWithIsSignIn) {
    options.signedInAtFirstStart = false;
    startHost();
    EXPECT_THAT(ask("isSignIn"), ElementsAre(object("status", 1)));

    std::vector<int> announced;
    Dispather::set(use("isSignIn"), [&](const Json::Value& p) { announced.push_back(p["status"].asInt()); });
    Dispather::send("signIn", Json::Value(), nullptr);
    settle();
    EXPECT_THAT(announced, ElementsAre(0));
    // The handler goes before the next question, whose reply comes under the same name; announced
    // is meant to hold changes alone.
    Dispather::reset("isSignIn");
    EXPECT_THAT(ask("isSignIn"), ElementsAre(object("status", 0)));

    // signedInAtFirstStart is still false here, yet the answer is 0: the kept state wins over the
    // option once there is one.
    startHost();
    EXPECT_THAT(ask("isSignIn"), ElementsAre(object("status", 0)));
    Dispather::set("isSignIn", [&](const Json::Value& p) { announced.push_back(p["status"].asInt()); });
    Dispather::send("signOut", Json::Value(), nullptr);
    settle();
    EXPECT_THAT(announced, ElementsAre(0, 1));
}

TEST_F(DesktopHostTest, ReadGameDataReturnsTheLastSavedRecordAcrossRuns) {
    startHost();
    // With nothing saved the host still replies, with a null value, so the game is not left
    // waiting.
    EXPECT_THAT(ask("readGameData"), ElementsAre(Json::Value()));
    Json::Value record;
    record["chips"] = "10000";
    record["exp"] = "25";
    record["gems"] = "10";
    record["nbss"] = "0";
    record["ots"] = "25";
    Dispather::send("saveGameData", record, nullptr);
    record["chips"] = "12000";
    Dispather::send("saveGameData", record, nullptr);
    // A text is not a record: it is refused with a log line and must not overwrite the save with
    // 12000 chips. None of the three saves is waited for, so the read after them also relies on
    // the host taking messages in the order sent.
    Dispather::send("saveGameData", Json::Value("not a record"), nullptr);
    EXPECT_THAT(ask("readGameData"), ElementsAre(record));
    EXPECT_TRUE(log->contains("host: saveGameData without a record, nothing saved"));

    startHost();
    EXPECT_THAT(ask("readGameData"), ElementsAre(record));
}

// The lobby asks for the top player before it submits its own scores: a fresh host already has one.
TEST_F(DesktopHostTest, TopScoresHasThePlayerAtZeroBeforeAnyScore) {
    struct Case {
        const char* board;
        int number;
        const char* score;  // of the one entry; nullptr for no entry
    };
    // Both known boards show the player at "0" when one entry is asked for. An unknown board and a
    // request for no entries each give an empty list, not a missing one.
    const Case cases[] = {{"lb002", 1, "0"}, {"lb001", 1, "0"}, {"lb003", 1, nullptr}, {"lb002", 0, nullptr}};
    startHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " x" + std::to_string(c.number));
        Json::Value query;
        query["leaderboard"] = c.board;
        query["number"] = c.number;
        const auto replies = ask("topScores", query);
        ASSERT_EQ(replies.size(), 1u);
        const Json::Value& scores = replies[0]["scores"];
        ASSERT_TRUE(scores.isArray());
        if (!c.score) {
            EXPECT_EQ(scores.size(), 0u);
            continue;
        }
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0]["score"], c.score);
        EXPECT_EQ(scores[0]["player"]["playerid"], desktop->playerId());
        EXPECT_EQ(scores[0]["player"]["alias"], options.alias);
    }
}

// The best score is kept, not the latest: after 100, 450 and 300 the answer is 450. It must also
// survive a restart.
TEST_F(DesktopHostTest, TopScoresReturnsTheBestExperienceEntryWithThePlayer) {
    options.alias = "Tester";
    options.avatarUrl = "https://avatars.example/t.png";
    startHost();

    auto submit = [](const char* board, const char* score) {
        Json::Value params;
        params["leaderboard"] = board;
        params["score"] = score;
        Dispather::send("submitScore", params, nullptr);
    };
    submit("lb002", "100");
    submit("lb002", "450");
    submit("lb002", "300");
    // Far above the scores on lb002, so it would show up there if the two boards shared one value.
    submit("lb001", "999999");
    // This unknown board and the submission without parameters below are the two ignored ones
    // counted in the log.
    submit("lb003", "5");
    Dispather::send("submitScore", Json::Value(), nullptr);
    Json::Value query;
    query["leaderboard"] = "lb002";
    query["number"] = 1;
    const auto replies = ask("topScores", query);
    ASSERT_EQ(replies.size(), 1u);
    const Json::Value& scores = replies[0]["scores"];
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["score"], "450");
    EXPECT_EQ(scores[0]["player"]["alias"], "Tester");
    EXPECT_EQ(scores[0]["player"]["avatarurl"], "https://avatars.example/t.png");
    EXPECT_EQ(scores[0]["player"]["playerid"], desktop->playerId());
    EXPECT_EQ(log->count("host: submitScore without a known leaderboard, ignored"), 2u);

    startHost();
    EXPECT_EQ(ask("topScores", query)[0]["scores"][0]["score"], "450");
    query["leaderboard"] = "lb001";
    EXPECT_EQ(ask("topScores", query)[0]["scores"][0]["score"], "999999");
}

TEST_F(DesktopHostTest, PurchasesSucceedWithBuyAndTheSkuThroughThePreCallback) {
    startHost();
    std::vector<std::string> credited;
    std::thread::id creditThread;
    // The pre-callback stays set for both purchases and runs on a thread other than the test's.
    // What it writes is read only after ask has waited for the host to go idle.
    Dispather::setPreCallback(use("buy"), [&](const Json::Value& p) {
        creditThread = std::this_thread::get_id();
        credited.push_back(HostReply::stringOf(p, "sku", "?"));
    });
    const auto replies = ask("buy", object("sku", "com.tenmoor.brimvale.cp003"));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["sku"], "com.tenmoor.brimvale.cp003");
    EXPECT_EQ(replies[0]["orderId"].asString().rfind("DT.", 0), 0u) << "every purchase has an order id";
    EXPECT_THAT(credited, ElementsAre("com.tenmoor.brimvale.cp003"));
    EXPECT_NE(creditThread, std::this_thread::get_id());

    // Without a sku the purchase fails with status 1. The pre-callback sees that reply too, and as
    // it has no sku the fallback "?" is recorded.
    EXPECT_THAT(ask("buy"), ElementsAre(object("status", 1)));
    EXPECT_THAT(credited, ElementsAre("com.tenmoor.brimvale.cp003", "?"));
}

TEST_F(DesktopHostTest, VideosAnswerAfterAPretendView) {
    options.videoViewTime = 300ms;
    options.tapjoyReward = "1500";
    startHost();
    std::vector<std::string> events;
    // Makes a handler that notes its name and the compact reply. The name is copied into the
    // handler because the parameter is gone by the time the reply comes.
    auto record = [&](const std::string& name) {
        return [&events, name](const Json::Value& p) {
            events.push_back(name + " " + HostEnvelope::compact(p));
        };
    };
    Dispather::set(use("onTJReward"), record("onTJReward"));
    Dispather::send(use("showCBVideo"), Json::Value(), record("showCBVideo"));
    Dispather::send(use("showTJVideo"), Json::Value(), record("showTJVideo"));
    // The wait of 100 ms has to stay below the view time of 300 ms, or the host could be idle
    // already and the check would fail.
    EXPECT_FALSE(desktop->waitIdle(100ms));  // still watching
    settle();
    // The order is part of the check: replies follow the order of the requests, and the reward
    // comes as a message of its own after the Tapjoy video has been answered.
    EXPECT_THAT(events, ElementsAre("showCBVideo {\"status\":0}", "showTJVideo {\"status\":0}",
                                    "onTJReward {\"reward\":\"1500\"}"));
}

TEST_F(DesktopHostTest, WallsAndInvitesAnswerWithStatusZero) {
    startHost();
    EXPECT_THAT(ask("showCBMore"), ElementsAre(object("status", 0)));
    EXPECT_THAT(ask("showTJWall"), ElementsAre(object("status", 0)));
    // The player is not signed in at first, status 1; a sent invitation leaves the player signed
    // in, so the same question then gives 0.
    EXPECT_THAT(ask("fbIsSignIn"), ElementsAre(object("status", 1)));
    EXPECT_THAT(ask("fbInvite", object("appLinkUrl", "https://invite.example/a")),
                ElementsAre(object("status", 0)));
    EXPECT_THAT(ask("fbIsSignIn"), ElementsAre(object("status", 0)));
}

// The desktop host answers to every method of the catalogue the game sends, so a new method needs its
// handler here before it can be tried on the desktop.
TEST_F(DesktopHostTest, HandlesEveryMethodTheGameSends) {
    startHost();
    // Each method is sent with null parameters, so a handler must cope with a request that has no
    // members.
    for (const char* name : HostMethods::kSentByGame) ask(name);
    EXPECT_FALSE(log->contains("host: unknown method"));
    // The absence of a warning proves nothing if a message never arrived, so each one must also be
    // seen coming in.
    for (const char* name : HostMethods::kSentByGame)
        EXPECT_TRUE(log->contains(std::string("host <- ") + name)) << name;
}

TEST_F(DesktopHostTest, ServicesWithoutAnswerAreLoggedAndAnalyticsRecorded) {
    startHost();
    Dispather::showCBADs("Home Screen");
    Dispather::review();
    Dispather::email();
    Dispather::notify();
    Json::Value app;
    app["pkgid"] = "com.example.other";
    app["appid"] = "77";
    Dispather::send("installApp", app, nullptr);
    Dispather::send("check_cs", Json::Value(), nullptr);
    Dispather::event("spin");
    Json::Value pay;
    pay["money"] = "1.0";
    pay["price"] = "140000";
    pay["number"] = 1;
    pay["item"] = "com.tenmoor.brimvale.cp003";
    Dispather::send("umeng_pay", pay, nullptr);
    Dispather::send("umeng_set_player_level", object("level", "12"), nullptr);
    settle();
    for (const char* line :
         {"host: interstitial shown at \"Home Screen\"", "host: store review page opened",
          "host: mail composer opened", "host: notifications scheduled",
          "host: install app pkgid \"com.example.other\" appid \"77\"", "host: client check done"}) {
        EXPECT_TRUE(log->contains(line)) << line;
    }
    // One line per event in the order sent, the method name followed by compact JSON. Members come
    // out sorted by name, so item stands first although money was set first.
    EXPECT_EQ(
        readFile("analytics.log"),
        "umeng_on_event {\"eventId\":\"spin\"}\n"
        "umeng_pay "
        "{\"item\":\"com.tenmoor.brimvale.cp003\",\"money\":\"1.0\",\"number\":1,\"price\":\"140000\"}\n"
        "umeng_set_player_level {\"level\":\"12\"}\n");
    EXPECT_EQ(drain(), 0u);  // none of these is answered
}

TEST_F(DesktopHostTest, AnUnreadableStateFileStartsAfresh) {
    // Written before the start, in the place where the host looks for its kept state.
    stage::FileUtils::getInstance().writeStringToFile("{ broken", dir + "/desktop_host.json");
    startHost();
    EXPECT_TRUE(log->contains("unreadable, starting afresh"));
    EXPECT_EQ(ask("getUUID").size(), 1u);
    EXPECT_THAT(ask("readGameData"), ElementsAre(Json::Value()));
}

}  // namespace

namespace {

// Asks the static list of handled methods, so it needs no fixture and no running host.
TEST(DesktopHostCatalogue, AnswersOrActsOnEveryMethodTheGameSends) {
    for (const char* method : HostMethods::kSentByGame) EXPECT_TRUE(DesktopHost::handles(method)) << method;
}

TEST_F(DesktopHostTest, ProductPricesAreSampleTextsForTheStoresProductsOnly) {
    startHost();
    Json::Value skus(Json::arrayValue);
    for (const char* sku : {"com.tenmoor.brimvale.cp001", "com.tenmoor.brimvale.bt006",
                            "com.tenmoor.brimvale.ss001", "cp001", ""})
        skus.append(sku);
    // A number among the texts must be passed over without spoiling the prices of the others.
    skus.append(7);
    const auto replies = ask(HostMethods::kProductPrices, object("skus", skus));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["status"], 0);
    // Compared as a whole, so a price for the short "cp001", the empty text or the number would
    // fail the test as surely as a missing one.
    Json::Value expected(Json::objectValue);
    expected["com.tenmoor.brimvale.cp001"] = "$0.99";
    expected["com.tenmoor.brimvale.bt006"] = "$49.99";
    expected["com.tenmoor.brimvale.ss001"] = "$2.99";
    EXPECT_EQ(replies[0]["prices"], expected) << "unknown and malformed products get no price";

    // Here skus is a text where a list is needed, so the request as a whole is refused.
    const auto refused = ask(HostMethods::kProductPrices, object("skus", "cp001"));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["status"], 1) << "a request without a list";
}

}  // namespace
