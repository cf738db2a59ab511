// Celebrations that leave by themselves end at a tap; their money was paid at the settle, so the
// player record is the same with the tap and without it.
#include <functional>
#include <string>

#include "GameFixture.h"
#include "dialogs/FiveAKindDialog.h"
#include "dialogs/FreeSpinDialog.h"
#include "dialogs/MegaWinDialog.h"
#include "dialogs/MoneyRainLayer.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"

namespace gametest {
namespace {

// Reads the amounts from the data centre and plays one scripted spin through the real scene, so
// two runs can be compared amount by amount.
class CelebrationTaps : public GameFixture {
  protected:
    struct Record {
        int64_t chips, gems, exp;
        bool operator==(const Record& o) const { return chips == o.chips && gems == o.gems && exp == o.exp; }
    };
    Record record() const { return {centre->getChips(), centre->getGems(), centre->getXp()}; }

    // A paying spin played to the end; with tap, every celebration is tapped once it is up.
    Record playPayingSpin(bool tap, int* ended) {
        // Both runs share one data centre, so the amounts are set again here; otherwise the second
        // run would start from what the first one left.
        setAmounts(100000, 10, 0);
        open(1, kPaying);
        tapSpin();
        // Each round looks before it steps a frame: first for a celebration to cut short, then for
        // a dialog that waits for a tap. The latter is tapped in both runs, so that the machine
        // can become idle.
        EXPECT_TRUE(stepUntil([&] {
            stage::Node* shown = celebration();
            if (tap && shown) {
                harness.tap(stage::Vec2(960, 640));
                // Ended means gone right after the tap or replaced by another; one still found is
                // tapped again in the next round.
                if (!celebration() || celebration() != shown) ++*ended;
            }
            stage::Vec2 at;
            if (game->waitingTap(&at)) harness.tap(at);
            return game->isIdle();
        }));
        return record();
    }

    // The order decides when several are up: five of a kind, then mega win, then free spins. Coin
    // rain is not looked for.
    stage::Node* celebration() const {
        if (auto* d = harness.findByType<FiveAKindDialog>()) return d;
        if (auto* d = harness.findByType<MegaWinDialog>()) return d;
        return harness.findByType<FreeSpinDialog>();
    }
};

TEST_F(CelebrationTaps, EachSelfLeavingCelebrationEndsWithinAFrameOfATap) {
    const struct {
        const char* what;
        std::function<stage::Node*()> make;
    } cases[] = {
        {"five of a kind", [] { return FiveAKindDialog::create(); }},
        {"mega win", [] { return MegaWinDialog::create(); }},
        {"free-spin award", [] { return FreeSpinDialog::create(); }},
        {"coin rain",
         [] {
             MoneyRainLayer* rain = MoneyRainLayer::create();
             // Three seconds outlast the 0.7 the test waits, so the rain's end comes from the
             // touch.
             rain->autoDismiss(3.0f);
             return rain;
         }},
    };
    open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Record before = record();
        stage::Node* shown = c.make();
        // The extra reference keeps the node alive once the scene drops it, so getParent can still
        // be read.
        shown->retain();
        game->addChild(shown, 11);
        harness.advanceSeconds(0.7f);  // dropped in, still on show
        ASSERT_NE(shown->getParent(), nullptr);
        // The finger stays down during the check: the touch itself has to end the celebration, not
        // its release.
        harness.touchDown(stage::Vec2(960, 640));
        harness.stepFrames(1);
        EXPECT_EQ(shown->getParent(), nullptr) << "ended by the touch, within its frame";
        harness.touchUp(stage::Vec2(960, 640));
        harness.stepFrames(1);
        EXPECT_EQ(record(), before) << "no money moves";
        shown->release();
    }
}

TEST_F(CelebrationTaps, ACoinRainLetsTheTapThroughToWhatLiesBelow) {
    open(1);
    int taps = 0;
    stage::Node* below = stage::Node::create();
    below->setContentSize(stage::Size(1920, 1280));
    // At order 10 this node lies under the rain at 11, so a rain that swallowed the touch would
    // leave taps at 0.
    game->addChild(below, 10);
    auto* listener = stage::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&taps](stage::Touch*, stage::Event*) {
        ++taps;
        return true;
    };
    game->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    MoneyRainLayer* rain = MoneyRainLayer::create();
    rain->autoDismiss(3.0f);
    game->addChild(rain, 11);
    harness.advanceSeconds(0.5f);
    harness.tap(stage::Vec2(960, 640));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(harness.findByType<MoneyRainLayer>(), nullptr);
}

TEST_F(CelebrationTaps, TheRecordOfAPayingSpinIsTheSameWithAndWithoutTaps) {
    int ended = 0;
    const Record untouched = playPayingSpin(false, &ended);
    ASSERT_EQ(ended, 0);
    ASSERT_NE(untouched.chips, 100000) << "the spin was charged and paid";
    // The same spin again from the same amounts: the scripted reels pay the same.
    const Record tapped = playPayingSpin(true, &ended);
    EXPECT_GE(ended, 1) << "the five of a kind at least was cut short";
    EXPECT_EQ(tapped.chips, untouched.chips);
    EXPECT_EQ(tapped.gems, untouched.gems);
    EXPECT_EQ(tapped.exp, untouched.exp);
}

}  // namespace
}  // namespace gametest
