/*
 * Opens loading scenes and steps frames until they hand over to a world or a machine. A scene
 * first fetches its package if its number needs one, then loads its textures, then fades to the
 * next screen. The tests follow this from outside, through the requests the local server has
 * counted, the running scene, the dialogs and the log. Waiting is done by stepping frames until a
 * condition holds, since a download finishes at no fixed frame. A failed or refused download and a
 * number without a screen must leave the loading scene in place.
 */
#include "lobby/Loading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "korvel/machine_rules.h"
#include "lobby/LoadingDownload.h"
#include "lobby/LoadingGameEx.h"
#include "lobby/LoadingLobby.h"
#include "lobby/LoadingLobbyEx.h"
#include "lobby/Lobby.h"
#include "lobby/Title.h"
#include "stage/labels/Label.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/scene/TransitionFade.h"
#include "stage/sprites/Sprite.h"

namespace {

class LoadingTest : public LoadingFixture {
  protected:
    // Null unless a fade is the running scene, so it also serves as the signal that loading has
    // finished and the change of scene has begun.
    stage::TransitionFade* fade() const {
        return dynamic_cast<stage::TransitionFade*>(stage::Director::getInstance()->getRunningScene());
    }
    // Counts requests for the package's version, not for its zip, so an attempt that fails at this
    // first step is counted too.
    int packageRequests(const std::string& key) const { return server.requests("/ver-" + key + "-srv"); }
};

TEST_F(LoadingTest, EachNumberMakesItsClass) {
    struct Case {
        int number;
        bool download;
    };
    // Lobby 3 has no screen but still gets a layer of the downloading kind; create does not refuse
    // it. The refusal comes once the scene runs, as a later test shows.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE("lobby " + std::to_string(c.number));
        LoadingLobby* layer = LoadingLobby::create(c.number);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(dynamic_cast<LoadingLobbyEx*>(layer) != nullptr, c.download);
        EXPECT_EQ(layer->getLobby(), c.number);
    }
    // Taken from the machine rules, so the upper bound follows when a machine is added. The number
    // after it is made as well, like lobby 3 above.
    constexpr int kLast = korvel::machine_rules::last_machine;
    for (const Case& c :
         {Case{1, false}, Case{2, false}, Case{3, true}, Case{kLast, true}, Case{kLast + 1, true}}) {
        SCOPED_TRACE("game " + std::to_string(c.number));
        LoadingGame* layer = LoadingGame::create(c.number, 2);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(dynamic_cast<LoadingGameEx*>(layer) != nullptr, c.download);
        EXPECT_EQ(layer->getGameId(), c.number);
        EXPECT_EQ(layer->getWorld(), 2);
    }
}

TEST_F(LoadingTest, TexturesLoadAfterAPauseAndTheMachineFollowsAfterAnotherWithAHalfSecondFade) {
    auto* loading = open<LoadingGame>(LoadingGame::scene(1, 2));
    ASSERT_NE(loading, nullptr);
    // Still within the first pause, so no texture may have been asked for.
    harness.stepFrames(16);  // 0.28 s
    EXPECT_TRUE(loading->getTextures().empty());
    ASSERT_TRUE(stepUntil([&] { return !loading->getTextures().empty(); }));
    // The list is filled in one go, so as soon as it is not empty it must equal the whole of
    // gfx().
    EXPECT_EQ(loading->getTextures(), loading->gfx());
    EXPECT_EQ(loading->getTextures().front(), "img_bg.jpg");
    ASSERT_TRUE(stepUntil([&] { return loading->getLoadedCount() == 8; }));
    // The second pause is measured from the frame at which the eighth and last texture was in.
    unsigned loadedAt = harness.framesStepped();
    ASSERT_TRUE(stepUntil([&] { return !made.empty(); }));
    // 0.3 s is 18 frames of 1/60 s.
    EXPECT_GE(madeAtFrame - loadedAt, 17u);
    // One frame of slack on either side of 18, because both moments are known only to the frame.
    EXPECT_LE(madeAtFrame - loadedAt, 19u);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].gameId, 1);
    EXPECT_EQ(made[0].world, 2);
    // One more frame lets the fade become the running scene, which is where fade() looks for it.
    harness.stepFrames(1);
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->getDuration(), Loading::kGameFade);
    EXPECT_FALSE(audio->recordsOf(stage::AudioRecord::Kind::StopMusic).empty()) << "the lobby music stops";
    EXPECT_FALSE(logs->contains("missing asset"));
}

TEST_F(LoadingTest, AWorldFadesInOverAThirdOfASecondWithItsTitleBar) {
    open<LoadingLobby>(LoadingLobby::scene(1));
    ASSERT_TRUE(stepUntil([&] { return fade() != nullptr; }));
    EXPECT_FLOAT_EQ(fade()->getDuration(), Loading::kLobbyFade);
    // Longer than the fade of a third of a second, so the world is on screen by itself when it is
    // searched for.
    harness.advanceSeconds(0.5f);
    auto* world = harness.findByType<Lobby>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getLobbyNumber(), 1);
    EXPECT_EQ(world->getTitle()->getMode(), 1);
    // World 1 needs no package, so the server must not have been asked even for a version.
    EXPECT_EQ(packageRequests("qdl-1-sd"), 0);
}

TEST_F(LoadingTest, OnlyWorldTwoAndMachinesThreeToSixDownload) {
    struct Case {
        const char* what;
        // Kept as a function so that a scene is created only when its case runs, not while the
        // table is built.
        std::function<stage::Scene*()> scene;
        const char* key;
        bool downloads;
    };
    const Case cases[] = {
        {"world 1", [] { return LoadingLobby::scene(1); }, "qdl-1-sd", false},
        {"world 2", [] { return LoadingLobby::scene(2); }, "qdl-2-sd", true},
        {"machine 2", [] { return LoadingGame::scene(2, 1); }, "qdg-2-sd", false},
        {"machine 3", [] { return LoadingGame::scene(3, 1); }, "qdg-3-sd", true},
        {"machine 6", [] { return LoadingGame::scene(6, 2); }, "qdg-6-sd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Published for the cases that must not download as well, so a count of 0 comes from the
        // scene's own choice and not from a different server set-up.
        publish(c.key);
        made.clear();
        open<Loading>(c.scene());
        ASSERT_TRUE(stepUntil([&] { return fade() != nullptr; }));
        EXPECT_EQ(packageRequests(c.key), c.downloads ? 1 : 0);
        // Outlasts the longest fade, half a second. Otherwise the next case's wait would see the
        // old fade still running and end at once.
        harness.advanceSeconds(0.6f);
    }
    // Downloaded once, a package is current: machine 3 again asks nothing of the server.
    open<Loading>(LoadingGame::scene(3, 1));
    ASSERT_TRUE(stepUntil([&] { return fade() != nullptr; }));
    // The count covers the whole test, so the 1 is the request made in the loop and this second
    // opening has added none.
    EXPECT_EQ(packageRequests("qdg-3-sd"), 1);
}

TEST_F(LoadingTest, ADownloadShowsItsProgressInTheLabelAndTheAnimation) {
    const std::string key = "qdg-4-sd";
    std::string body = package(key);
    server.serve("/ver-" + key + "-srv", "1");
    // Half the package, then the rest once the test has looked.
    server.route("/ass-" + key + ".zip", [this, body](const httplib::Request&, httplib::Response& res) {
        // The server calls the provider again with a growing offset until the whole body has been
        // sent, which allows the transfer to be held at a chosen point.
        res.set_content_provider(body.size(), "application/zip",
                                 [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                     size_t half = body.size() / 2;
                                     // Sends no further than the middle, even if the first call is
                                     // already part of the way. For 1000 bytes the calls up to
                                     // offset 499 end at 500, and the next one waits.
                                     if (offset < half)
                                         return sink.write(body.data() + offset, half - offset);
                                     // Holds up the thread that serves the request, while the
                                     // test's own thread goes on stepping frames and sees the
                                     // scene halfway.
                                     server.gate.waitOpen();
                                     return sink.write(body.data() + offset, body.size() - offset);
                                 });
    });
    auto* loading = open<LoadingGameEx>(LoadingGame::scene(4, 1));
    ASSERT_NE(loading, nullptr);
    // Before any progress has arrived the label is empty and the animation hidden, so the wait
    // below can take the first text as the start of the download.
    EXPECT_EQ(loading->getProgressLabel()->getString(), "");
    EXPECT_FALSE(loading->getLoadingAnimation()->isVisible());
    ASSERT_TRUE(stepUntil([&] { return !loading->getProgressLabel()->getString().empty(); }));
    std::string midway = loading->getProgressLabel()->getString();
    EXPECT_EQ(midway.back(), '%');
    // atoi stops at the percent sign, so "50%" reads as 50.
    EXPECT_LT(std::atoi(midway.c_str()), 100);
    EXPECT_TRUE(loading->getLoadingAnimation()->isVisible());
    EXPECT_FLOAT_EQ(loading->getProgressLabel()->getPositionX(), 951.5f);
    // The position is written as a distance from the top of the 1280 high screen; y grows upwards,
    // so the label sits at 147.5.
    EXPECT_FLOAT_EQ(loading->getProgressLabel()->getPositionY(), 1280 - 1132.5f);
    if (const char* shot = std::getenv("BRIMVALE_LOADING_SHOT")) {
        // Only for looking at the screen: a picture of the scene mid-download.
        std::unique_ptr<stage::OffscreenRenderer> renderer(stage::OffscreenRenderer::create(960, 640));
        ASSERT_TRUE(renderer);
        stage::Director::getInstance()->setRenderer(renderer.get());
        harness.stepFrames(3);
        EXPECT_TRUE(renderer->saveLastFrame(shot));
        // The director holds a plain pointer to a renderer that this block owns, so it has to be
        // taken back before the block ends.
        stage::Director::getInstance()->setRenderer(nullptr);
    }
    server.gate.open();
    ASSERT_TRUE(stepUntil([&] { return !made.empty(); }));
    EXPECT_EQ(loading->getProgressLabel()->getString(), "100%");
    EXPECT_EQ(made[0].gameId, 4);
}

TEST_F(LoadingTest, AFailedDownloadOffersARetryUntilOneSucceeds) {
    const std::string key = "qdl-2-sd";
    server.fail("/ver-" + key + "-srv", 500);
    auto* loading = open<LoadingLobbyEx>(LoadingLobby::scene(2));
    ASSERT_NE(loading, nullptr);
    // The first failure comes from opening the scene and the second from tapping retry, so the
    // number of requests equals the attempt.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(stepUntil([&] { return harness.findByType<ConnectionErrorDialog>() != nullptr; }));
        // A new failure must not stack a second dialog on an earlier one.
        EXPECT_EQ(harness.findAllByType<ConnectionErrorDialog>().size(), 1u);
        EXPECT_FALSE(harness.findByType<ConnectionErrorDialog>()->saysDamaged()) << "a network fault";
        EXPECT_EQ(packageRequests(key), attempt);
        harness.advanceSeconds(0.5f);  // the dialog has dropped in
        EXPECT_EQ(harness.findByType<Lobby>(), nullptr) << "nothing leaves the scene";
        // Published just before the second tap, so the third request is the first to succeed;
        // hence the 3 expected after the loop.
        if (attempt == 2) publish(key);
        harness.tap(stage::Vec2(933.5f, 1280 - 783.f));
        EXPECT_EQ(harness.findByType<ConnectionErrorDialog>(), nullptr);
    }
    ASSERT_TRUE(stepUntil([&] { return harness.findByType<Lobby>() != nullptr; }));
    EXPECT_EQ(packageRequests(key), 3);
    EXPECT_EQ(harness.findByType<Lobby>()->getLobbyNumber(), 2);
}

// A package that arrives but is refused (here a link entry) says it is damaged, not that the network
// failed (which the retry test above sees).
TEST_F(LoadingTest, ARefusedPackageSaysItIsDamagedNotThatTheNetworkFailed) {
    const std::string key = "qdl-2-sd";
    server.serve("/ver-" + key + "-srv", "1");
    // The upper 16 bits of a zip entry's attributes carry its Unix mode, and 0120777 marks a
    // symbolic link whose content is the target path. The version is served normally, so the
    // package arrives and only unpacking can refuse it.
    server.serve("/ass-" + key + ".zip",
                 fixtures::makeZip({{"ass-" + key + "/art.png", "/etc/passwd", false, 0120777ul << 16}},
                                   (root / "scratch.zip").string()));
    ASSERT_NE(open<LoadingLobbyEx>(LoadingLobby::scene(2)), nullptr);
    ASSERT_TRUE(stepUntil([&] { return harness.findByType<ConnectionErrorDialog>() != nullptr; }));
    EXPECT_TRUE(harness.findByType<ConnectionErrorDialog>()->saysDamaged());
    EXPECT_TRUE(logs->contains("refused zip entry ass-qdl-2-sd/art.png: a link"));
}

TEST_F(LoadingTest, ANumberWithoutAScreenIsRefusedAndTheLoadingScreenStays) {
    struct Case {
        const char* what;
        std::function<stage::Scene*()> scene;
        const char* line;
        const char* key;
    };
    constexpr int kPastTheLast = korvel::machine_rules::last_machine + 1;
    // Named here because the table keeps only a pointer to its characters, so the string must live
    // as long as the table.
    const std::string pastTheLastKey = "qdg-" + std::to_string(kPastTheLast) + "-sd";
    const Case cases[] = {
        {"game 0", [] { return LoadingGame::scene(0, 1); }, "no avaliable game", "qdg-0-sd"},
        {"past the last game", [] { return LoadingGame::scene(kPastTheLast, 1); }, "no avaliable game",
         pastTheLastKey.c_str()},
        {"lobby 3", [] { return LoadingLobby::scene(3); }, "no avaliable lobby", "qdl-3-sd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both game cases wait for the same line; without this the second would be satisfied by
        // the first one's.
        logs->clear();
        auto* loading = open<Loading>(c.scene());
        EXPECT_TRUE(stepUntil([&] { return logs->contains(c.line); }));
        // Leaves time for a late request, dialog or change of scene to show before their absence
        // is checked.
        harness.advanceSeconds(1.f);
        EXPECT_EQ(packageRequests(c.key), 0);
        EXPECT_TRUE(made.empty());
        // Compares the object itself, so a loading scene opened anew would not pass.
        EXPECT_EQ(harness.findByType<Loading>(), loading);
        EXPECT_EQ(harness.findByType<ConnectionErrorDialog>(), nullptr);
    }
}

TEST_F(LoadingTest, TheBackKeyEndsTheApplication) {
    open<Loading>(LoadingGame::scene(1, 1));
    EXPECT_FALSE(stage::Director::getInstance()->isEnding());
    harness.tapBack();
    EXPECT_TRUE(stage::Director::getInstance()->isEnding());
}

}  // namespace
