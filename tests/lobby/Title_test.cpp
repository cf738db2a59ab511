/*
 * Checks the title bar of the lobby and game scenes: which buttons each mode shows, where they
 * stand, how the two counters follow the data centre, and how taps reach the callbacks. The tests
 * build a bar for a mode, change amounts in the shared centre, and then refresh the bar or let a
 * purchase do it. When several bars exist, a purchase is shown on the one created last. Frames
 * must be stepped for counting, for touches and for freeing a removed bar.
 */
#include "lobby/Title.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "LobbyFixture.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "utils/comp/BMFontEx.h"

namespace {

class TitleTest : public LobbyFixture {
  protected:
    Title* make(int mode) {
        Title* title = Title::create(mode);
        scene->addChild(title);
        return title;
    }
    int soundsNamed(const std::string& name) const {
        int n = 0;
        // Matches part of the recorded name, so the folder and extension of the sound do not
        // matter. Records pile up until clearRecords, which a test calls just before the step it
        // measures.
        for (const stage::AudioRecord& r : audio->recordsOf(stage::AudioRecord::Kind::PlayEffect))
            if (r.name.find(name) != std::string::npos) ++n;
        return n;
    }
};

// The flags are filled by position, so their order must match the columns of the table below.
struct ModeLook {
    int mode;
    bool opt, buyCoins, buyGems, home, boost, paytable, king, caption;
};

TEST_F(TitleTest, EachModeShowsItsButtons) {
    const ModeLook looks[] = {
        // mode opt   coins gems  home   boost  pay    king   caption
        {1, true, true, true, false, false, false, true, true},
        {2, true, true, false, true, true, true, false, false},
        {3, false, true, true, true, false, false, false, true},
    };
    for (const ModeLook& look : looks) {
        SCOPED_TRACE(look.mode);
        Title* title = make(look.mode);
        EXPECT_EQ(title->getMode(), look.mode);
        EXPECT_EQ(title->getOptButton()->isVisible(), look.opt);
        EXPECT_EQ(title->getBuyCoinsButton()->isVisible(), look.buyCoins);
        EXPECT_EQ(title->getBuyGemsButton()->isVisible(), look.buyGems);
        EXPECT_EQ(title->getHomeButton()->isVisible(), look.home);
        EXPECT_EQ(title->getBoostButton()->isVisible(), look.boost);
        EXPECT_EQ(title->getPaytableButton()->isVisible(), look.paytable);
        EXPECT_EQ(title->getKingButton()->isVisible(), look.king);
        EXPECT_EQ(title->getCaption()->isVisible(), look.caption);
        // Both amounts are on every bar.
        EXPECT_TRUE(title->getCoinsLabel()->isVisible());
        EXPECT_TRUE(title->getGemsLabel()->isVisible());
        // Removing the bar keeps the next mode's bar from sharing the scene with this one.
        title->removeFromParent();
    }
}

TEST_F(TitleTest, LobbyPlacesTheBarFromTheTop) {
    Title* title = make(1);
    // Heights are written as distances from the top edge of the 1280-unit design area, so 1280 -
    // 38.5 puts the centre of the panel at 1241.5.
    EXPECT_EQ(title->getCoinsPanel()->getPosition(), stage::Vec2(336.5f, 1280 - 38.5f));
    EXPECT_EQ(title->getCoinsLabel()->getPosition(), stage::Vec2(352, 1280 - 37.5f));
    EXPECT_EQ(title->getGemsPanel()->getPosition(), stage::Vec2(1474.5f, 1280 - 38.5f));
    EXPECT_EQ(title->getGemsLabel()->getPosition(), stage::Vec2(1486, 1280 - 37.5f));
    EXPECT_EQ(title->getBuyCoinsButton()->getPosition(), stage::Vec2(608, 1280 - 38.5f));
    EXPECT_EQ(title->getOptButton()->getPosition(), stage::Vec2(1811, 1280 - 38));
    EXPECT_EQ(title->getKingButton()->getPosition(), stage::Vec2(64.5f, 1280 - 39));
}

TEST_F(TitleTest, BackgroundStretchesOverAWideScreen) {
    EXPECT_FLOAT_EQ(make(1)->getBackground()->getScaleX(), 1.0f);
    // A 15:8 screen widens the design area around the fixed one.
    harness.director()->setDesignResolutionSize(2400, 1280, stage::ResolutionPolicy::SHOW_ALL);
    Title* title = make(1);
    // The design width grows from 1920 to 2400 and 2400 / 1920 = 1.25, while the height stays the
    // same. A new bar is made after the change, and its scale is the one read.
    EXPECT_FLOAT_EQ(title->getBackground()->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(title->getBackground()->getScaleY(), 1.0f);
}

TEST_F(TitleTest, GameSceneMovesThePanelsWithTheirCounters) {
    Title* title = make(2);
    // A panel and its counter must move by the same amount or the number would leave its frame.
    // Compared with the lobby, the coins pair moves right by 134.5 (336.5 to 471) and the gems
    // pair left by 453 (1474.5 to 1021.5). The buy button has its own shift of 131.
    EXPECT_EQ(title->getCoinsPanel()->getPosition(), stage::Vec2(471, 1280 - 38.5f));
    EXPECT_EQ(title->getCoinsLabel()->getPosition(), stage::Vec2(352 + 134.5f, 1280 - 37.5f));
    EXPECT_EQ(title->getGemsPanel()->getPosition(), stage::Vec2(1021.5f, 1280 - 38.5f));
    EXPECT_EQ(title->getGemsLabel()->getPosition(), stage::Vec2(1486 - 453, 1280 - 37.5f));
    EXPECT_EQ(title->getBuyCoinsButton()->getPosition(), stage::Vec2(739, 1280 - 38.5f));
}

TEST_F(TitleTest, ChestGameHomeButtonTakesTheOptionsPlace) {
    Title* title = make(3);
    // This is where the lobby bar has its options button, which mode 3 hides, so the two do not
    // overlap.
    EXPECT_EQ(title->getHomeButton()->getPosition(), stage::Vec2(1811, 1280 - 38));
}

TEST_F(TitleTest, CountersShowTheDataCentreAtOnceOrCountingUp) {
    // The centre outlives each test, so the amounts are set before the bar is built and the bar
    // picks them up on creation.
    setAmounts(12345, 67);
    Title* title = make(2);
    EXPECT_EQ(title->getCoinsLabel()->getCurrentValue(), 12345);
    EXPECT_EQ(title->getGemsLabel()->getCurrentValue(), 67);

    centre->addChips(100000);
    centre->addGems(3);
    title->updateData(false);
    EXPECT_EQ(title->getCoinsLabel()->getCurrentValue(), 112345);
    EXPECT_EQ(title->getGemsLabel()->getCurrentValue(), 70);

    centre->addChips(500000);
    title->updateData(true);
    // Two frames are enough to start the count but not to finish it, so the value must lie
    // strictly between the old 112345 and the new 612345. The five seconds below let it run out.
    harness.stepFrames(2);
    const int64_t counting = title->getCoinsLabel()->getCurrentValue();
    EXPECT_GT(counting, 112345);
    EXPECT_LT(counting, 612345);
    harness.advanceSeconds(5.0f);
    EXPECT_EQ(title->getCoinsLabel()->getCurrentValue(), 612345);
}

TEST_F(TitleTest, PurchaseReachesTheBarCreatedLastAndCountsUp) {
    setAmounts(1000, 10);
    Title* first = make(1);
    Title* last = make(1);
    audio->clearRecords();
    centre->purchaseSuccess("com.tenmoor.brimvale.cp001");
    harness.stepFrames(2);
    EXPECT_EQ(soundsNamed("buy"), 1);
    EXPECT_TRUE(logs->contains("purchase iap:com.tenmoor.brimvale.cp001"));
    EXPECT_GT(last->getCoinsLabel()->getTargetValue(), last->getCoinsLabel()->getCurrentValue());
    // The purchase adds 33000 chips to the 1000 set above. The target jumps to the total at once
    // while the shown value is still on its way.
    EXPECT_EQ(last->getCoinsLabel()->getTargetValue(), 34000);
    // The older bar is still in the scene but is not told about the purchase, so its target stays
    // at the old amount.
    EXPECT_EQ(first->getCoinsLabel()->getTargetValue(), 1000);
    // A plain refresh while it counts shows the amount at once.
    last->updateData(false);
    EXPECT_EQ(last->getCoinsLabel()->getCurrentValue(), 34000);
}

TEST_F(TitleTest, PurchaseAfterTheBarIsGoneIsStillCredited) {
    setAmounts(0, 0);
    make(2)->removeFromParent();
    harness.stepFrames(1);  // the bar is freed
    audio->clearRecords();
    centre->purchaseSuccess("com.tenmoor.brimvale.bt001");
    harness.stepFrames(2);
    // The centre credits the 20 gems on its own. The sound and the log line come with a bar, so
    // neither may appear once it has been freed.
    EXPECT_EQ(centre->getGems(), 20);
    EXPECT_EQ(soundsNamed("buy"), 0);
    EXPECT_FALSE(logs->contains("purchase iap:"));
}

struct ButtonCase {
    const char* name;
    int mode;
    // Both functions take the bar as their first argument, so pointers to Title's member functions
    // can be stored here directly.
    std::function<void(Title*, const Title::Callback&)> set;
    std::function<stage::Sprite*(Title*)> button;
    // Factor by which the touch area exceeds the button's own size, measured from its centre.
    float hitScale;
};

TEST_F(TitleTest, EachButtonCallsItsCallbackWithinItsScaledArea) {
    const ButtonCase cases[] = {
        {"opt", 1, &Title::setOptCallback, &Title::getOptButton, 1.2f},
        {"buy coins", 1, &Title::setBuyCoinsCallback, &Title::getBuyCoinsButton, 1.5f},
        {"buy gems", 1, &Title::setBuyGemsCallback, &Title::getBuyGemsButton, 1.5f},
        {"home", 2, &Title::setHomeCallback, &Title::getHomeButton, 1.2f},
        {"boost", 2, &Title::setBoostCallback, &Title::getBoostButton, 1.2f},
        {"pay table", 2, &Title::setPaytableCallback, &Title::getPaytableButton, 1.2f},
        {"king", 1, &Title::setKingCallback, &Title::getKingButton, 1.2f},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Title* title = make(c.mode);
        harness.stepFrames(1);
        std::map<stage::Ref*, int> taps;
        c.set(title, [&taps](stage::Ref* sender) { ++taps[sender]; });
        stage::Sprite* button = c.button(title);
        // Inside this loop the name means the button's middle on screen and hides the fixture's
        // data centre.
        const stage::Vec2 centre = button->convertToWorldSpace(
            stage::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        // The two side taps fall just inside and just outside the enlarged edge. With a half width
        // of 50 and a factor of 1.2 the edge is at 60: the taps land at 50 * 1.16 = 58 and 50 *
        // 1.24 = 62. With the middle tap, that makes two hits out of three.
        const float halfWidth = button->getContentSize().width / 2;
        harness.tap(centre);
        // Inside the scaled area only.
        harness.tap(centre + stage::Vec2(halfWidth * (1 + (c.hitScale - 1) * 0.8f), 0));
        harness.tap(centre + stage::Vec2(halfWidth * (1 + (c.hitScale - 1) * 1.2f), 0));
        harness.advanceSeconds(0.5f);
        // A single entry means that no other sender was reported. This is checked before the
        // lookup below, because indexing the map adds a missing button with a count of 0.
        EXPECT_EQ(taps.size(), 1u);
        EXPECT_EQ(taps[button], 2);
        title->removeFromParent();
        // The frame frees the removed bar while the map that its callback refers to still exists.
        harness.stepFrames(1);
    }
}

TEST_F(TitleTest, HiddenButtonTakesNoTaps) {
    Title* title = make(1);  // no home button in the lobby
    int taps = 0;
    title->setHomeCallback([&taps](stage::Ref*) { ++taps; });
    harness.stepFrames(1);
    // The callback is set and the tap hits the button's place, so only its being hidden can keep
    // the count at 0.
    harness.tap(title->getHomeButton()->getPosition());
    EXPECT_EQ(taps, 0);
}

}  // namespace
