#pragma once

// A machine's game scene, headless, on the dialogs' fixture: a data centre in a private folder, the
// generated asset pack as a phone loads it, a scripted host, recorded audio and the log captured.
// The data centre is the process's one, so each test sets the amounts it reads.

#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "games/Game.h"
#include "games/SpinPanel.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "stage/labels/FontCache.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace gametest {

constexpr float kFrame = 1.f / 60.f;

// Rows 1, 2, 3 and 4 across: lines 1 to 4 pay five in a row, 450 x the bet per line.
const std::vector<std::string> kPaying{"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"};
// Nothing lines up on any line.
const std::vector<std::string> kPlain{"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "9,9,9,9"};

class GameFixture : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        setAmounts(10000, 10, 0);
        // The scripted first spins are their own tests.
        store()->setIntegerForKey(Game::kNewbieKey, 4);
        srand48(20261225);
    }

    void TearDown() override {
        // A spin a test left rolling is paid, so that the next test's data centre starts clean.
        if (centre->pendingSpin()) centre->settleSpin();
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::FontCache::getInstance().clear();
        DialogFixture::TearDown();
    }

    UserDefaultSQL* store() { return UserDefaultSQL::getInstance(); }

    void setAmounts(int64_t chips, int64_t gems, int64_t xp) {
        LobbyFixture::setAmounts(chips, gems);
        centre->addXp(xp - centre->getXp(), true);
    }

    Game* open(int machine, const std::vector<std::string>& reels = {}) {
        stage::Scene* made = Game::scene(machine, &game);
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        game->setDebugReels(reels);
        harness.runScene(made);
        harness.stepFrames(2);
        return game;
    }

    void tapSpin() { harness.tap(game->spinButtonPoint()); }

    bool stepUntil(const std::function<bool()>& done, float limitSeconds = 60.f) {
        unsigned limit = static_cast<unsigned>(limitSeconds * 60.f);
        for (unsigned i = 0; i < limit; ++i) {
            if (done()) return true;
            harness.stepFrames(1);
        }
        return done();
    }

    // Closes every dialog as a player would, until the machine is idle again.
    bool playUntilIdle(float limitSeconds = 200.f) {
        return stepUntil(
            [&] {
                stage::Vec2 at;
                if (game->waitingTap(&at)) harness.tap(at);
                return game->isIdle();
            },
            limitSeconds);
    }

    bool landed(unsigned over) {
        return stepUntil([&] { return game->spinsOver() >= over; });
    }

    // Effects played under that short name ("sfx/button").
    size_t plays(const std::string& name) const {
        size_t n = 0;
        for (const std::string& effect : effects()) n += effect == name + ".mp3";
        return n;
    }

    // A spin of an earlier run charged and still unpaid: the data centre refuses the next charge.
    bool chargeAnEarlierSpin() {
        PendingSpin earlier;
        earlier.machine = 1;
        earlier.betPerLine = 20;
        earlier.lines = 50;
        earlier.spinType = korvel::tapped_spin;
        return centre->chargeSpin(earlier);
    }

    size_t spinEvents() const {
        size_t n = 0;
        for (const ScriptedHost::Envelope& e : host->sent("umeng_on_event"))
            n += e.params["eventId"] == "spin";
        return n;
    }

    Game* game = nullptr;
};

}  // namespace gametest
