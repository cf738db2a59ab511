#pragma once

// A lobby world over the generated asset pack with a scripted host (the dialogs' fixture), a manual
// wall clock, and helpers to reach a level, tap a node where the player sees it, and wait for sounds.

#include <json/json.h>

#include <chrono>
#include <thread>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "data/DataCenter.h"
#include "games/chest/ChestRoutes.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyRoutes.h"
#include "stage/platform/MessageBox.h"
#include "stage/scene/Director.h"
#include "utils/Util.h"

class WorldFixture : public DialogFixture {
  protected:
    static constexpr double kNow = 1800000000.0;  // a wall-clock second in 2027

    void SetUp() override {
        DialogFixture::SetUp();
        centre->setSignedIn(false);
        kAPP_NAME = "APP_NAME";
        stage::MessageBox::clearRecords();
        harness.setRealTime(kNow);
        // As the game's start registers it.
        ChestRoutes::registerLobbyEntry();
    }

    void TearDown() override {
        LobbyRoutes::setChestBox({});
        for (const char* name : kHostNames) Dispather::reset(name);
        kAPP_NAME = "APP_NAME";
        stage::MessageBox::clearRecords();
        DialogFixture::TearDown();
    }

    void setLevel(int level) {
        const int64_t needed = level > 1 ? centre->getXp(level - 1) - centre->getXp() : 0;
        if (needed <= 0) return;
        LedgerChange change;
        change.reason = "console";
        change.exp = needed;
        ASSERT_EQ(centre->applyChange(change), ChangeStatus::Applied);
        ASSERT_EQ(centre->getLevel(), level);
    }

    // World n as the game opens it: in its own scene, in the transparent layer of the layout area.
    template <typename World>
    World* openWorld(int n) {
        harness.runScene(LobbyRoutes::lobbyScene(n));
        harness.stepFrames(2);
        return harness.findByType<World>();
    }

    // A tap on the middle of the node, where the player sees it.
    void tapNode(const stage::Node* node) {
        const stage::Size size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2)));
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const stage::MessageBoxRecord& r : stage::MessageBox::records()) texts.push_back(r.message);
        return texts;
    }

    size_t effectCount(const std::string& name) const {
        size_t n = 0;
        for (const std::string& effect : effects())
            if (effect == name + ".mp3") ++n;
        return n;
    }

    // Steps frames until the effect has played once more; the seconds that took, or -1 past limit.
    float secondsUntilEffect(const std::string& name, float limit) {
        const size_t before = effectCount(name);
        const float frame = harness.frameInterval();
        for (float t = 0; t <= limit; t += frame) {
            harness.stepFrames(1);
            if (effectCount(name) > before) return t + frame;
        }
        return -1;
    }

    // Steps frames, giving the loader and download threads time, until pred holds (true) or up to
    // ten seconds of frames have gone (false).
    template <typename Pred>
    bool stepUntil(Pred pred) {
        for (int frame = 0; frame < 600; ++frame) {
            if (pred()) return true;
            harness.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }

    std::vector<std::string> sentNames() const {
        std::vector<std::string> names;
        for (const ScriptedHost::Envelope& e : host->sent()) names.push_back(e.name);
        return names;
    }

    static Json::Value status(int value) {
        Json::Value reply;
        reply["status"] = value;
        return reply;
    }

  private:
    static constexpr const char* kHostNames[] = {"isSignIn",    "fbIsSignIn",  "getAppName", "onTJReward",
                                                 "showCBVideo", "showTJVideo", "showCBMore", "showTJWall",
                                                 "fbInvite",    "readGameData"};
};
