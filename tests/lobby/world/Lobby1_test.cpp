/*
 * Plays through the first world: selectors that open by level or gems, the gift at level 25, the
 * road's scrolling and the way to world 2. The player's level and amounts are set first and the
 * world is built from them, so opening it again stands for a restart. Taps go to real screen
 * positions, which is why a target is scrolled into view beforehand. Results are read from the
 * data centre, the stored flags, the recorded sounds and messages, and the nodes themselves.
 */
#include "lobby/Lobby1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "dialogs/UnlockWorldDialog.h"
#include "dialogs/store/StoreDialog.h"
#include "lobby/LevelRoad.h"
#include "lobby/LoadingGame.h"
#include "lobby/LoadingLobby.h"
#include "lobby/Lobby2.h"
#include "lobby/SelWrapper.h"
#include "lobby/Selector.h"
#include "stage/labels/Label.h"
#include "stage/platform/UserDefault.h"
#include "stage/sprites/Sprite.h"
#include "utils/comp/LayerPara.h"

namespace {

// Counts of sounds, messages and log lines add up within a test, so a test that repeats its steps
// has to clear them in between.
class Lobby1Test : public WorldFixture {
  protected:
    Lobby1* open() { return openWorld<Lobby1>(1); }

    // 'P' playable, 'G' unlockable by gems, 'L' locked by level; one letter per machine.
    static std::string states(const Lobby1* lobby) {
        // Letter i belongs to machine i + 1: "PGGLLL" means that machine 1 plays, 2 and 3 cost
        // gems, and 4 to 6 wait for a level.
        std::string letters;
        for (const Selector* s : lobby->getSelectors()) {
            // Adding the three flags gives the number of visible buttons. It must be 1, because
            // the letter below falls back to 'L' and would hide a selector that shows no button or
            // several.
            const int shown = s->getPlayButton()->isVisible() + s->getGemsUnlockButton()->isVisible() +
                              s->getLevelUnlockButton()->isVisible();
            EXPECT_EQ(shown, 1) << "machine " << s->getConf().gameId << " shows exactly one button";
            letters += s->getPlayButton()->isVisible()         ? 'P'
                       : s->getGemsUnlockButton()->isVisible() ? 'G'
                                                               : 'L';
        }
        return letters;
    }

    // Scrolls the selector into the middle of the screen and taps the button there.
    void scrollAndTap(Lobby1* lobby, int machine, stage::Sprite* (Selector::*button)() const) {
        // Machines count from 1 and the list from 0.
        Selector* selector = lobby->getSelectors()[machine - 1];
        // The parent carries the place on the road; the selector's own position is only relative
        // to it.
        const float x = selector->getParent()->getPositionX();
        lobby->getScroller()->setContentOffset(kFIXED_WIDTH / 2 - x, 0);
        harness.stepFrames(2);
        // The caller passes the getter of the button it expects, so one helper serves the play,
        // gems and level buttons.
        tapNode((selector->*button)());
    }

    UnlockWorldDialog* unlockDialog() const { return harness.findByType<UnlockWorldDialog>(); }
};

TEST_F(Lobby1Test, SelectorsOpenByLevelAndMachinesTwoAndThreeByGems) {
    struct Case {
        int level;
        const char* states;
    };
    // Machine n opens at level 10 x (n - 1): 2 at 10, 3 at 20, 4 at 30, 5 at 40, 6 at 50. Pairs
    // such as 9 and 10 sit on both sides of a threshold. Below it machines 2 and 3 offer gems
    // while the others show a lock.
    const Case cases[] = {{1, "PGGLLL"},  {9, "PGGLLL"},  {10, "PPGLLL"}, {19, "PPGLLL"},
                          {20, "PPPLLL"}, {39, "PPPPLL"}, {40, "PPPPPL"}, {50, "PPPPPP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        EXPECT_EQ(states(open()), c.states);
    }
}

// What a locked button shows: its icon's image and its text, "" where it has none.
std::pair<std::string, std::string> captionOf(const stage::Sprite* button) {
    std::pair<std::string, std::string> caption;
    // Only direct children are looked at, and a later child of the same kind overwrites an earlier
    // one.
    for (const stage::Node* child : button->getChildren()) {
        if (auto* label = dynamic_cast<const stage::Label*>(child)) caption.second = label->getString();
        if (auto* icon = dynamic_cast<const stage::Sprite*>(child)) caption.first = icon->getImageName();
    }
    return caption;
}

TEST_F(Lobby1Test, ALockedSelectorShowsItsLockAndLevelAndAGemsOneItsPrice) {
    using Caption = std::pair<std::string, std::string>;
    Lobby1* lobby = open();
    const std::vector<Selector*>& selectors = lobby->getSelectors();
    // Stops here if the starting level has opened other machines, since the captions below belong
    // to the buttons shown in this state.
    ASSERT_EQ(states(lobby), "PGGLLL");
    EXPECT_EQ(captionOf(selectors[1]->getGemsUnlockButton()), Caption("gem.png", "30"));
    EXPECT_EQ(captionOf(selectors[2]->getGemsUnlockButton()), Caption("gem.png", "60"));
    // Machine 4 gives "LEVEL 30", machine 5 "LEVEL 40" and machine 6 "LEVEL 50".
    for (int machine = 4; machine <= 6; ++machine)
        EXPECT_EQ(captionOf(selectors[machine - 1]->getLevelUnlockButton()),
                  Caption("sel_lock.png", "LEVEL " + std::to_string(10 * (machine - 1))));
    EXPECT_EQ(selectors[1]->gemsCost(), 30) << "the price shown is the price charged";
}

TEST_F(Lobby1Test, GemsUnlockChargesOnceAndHoldsAcrossRestarts) {
    // Below 10, so that machine 2 is not already open by level and has to offer its price.
    setLevel(5);
    setAmounts(10000, 100);
    Lobby1* lobby = open();
    scrollAndTap(lobby, 2, &Selector::getGemsUnlockButton);
    EXPECT_TRUE(logs->contains("selecotr, gems unlock"));
    UnlockWorldDialog* dialog = unlockDialog();
    ASSERT_NE(dialog, nullptr);
    harness.advanceSeconds(1);
    EXPECT_EQ(dialog->getLevelLabel()->getString(), "10");
    EXPECT_EQ(dialog->getGemsLabel()->getString(), "30");

    // Two taps in a row on the unlock button charge once.
    tapNode(dialog->getUnlockButton());
    // Follows with no time stepped in between, so the dialog has had no chance to finish leaving.
    // One charge leaves 100 - 30 = 70 gems; a second would leave 40.
    tapNode(dialog->getUnlockButton());
    harness.advanceSeconds(1);
    EXPECT_EQ(centre->getGems(), 70);
    EXPECT_EQ(effectCount("buy"), 1u);
    // The world already open shows the machine as playable, without being built again.
    EXPECT_EQ(states(lobby), "PPGLLL");
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("qdg-2-unlock", false));

    // A restart keeps the machine open without charging again.
    centre->_read();
    EXPECT_EQ(states(open()), "PPGLLL");
    EXPECT_EQ(centre->getGems(), 70);
}

TEST_F(Lobby1Test, TooFewGemsUnlockNothingAndTurnToTheStore) {
    setLevel(5);
    // One gem short of machine 3's price of 60, the largest amount that must still be turned away.
    setAmounts(10000, 59);
    Lobby1* lobby = open();
    scrollAndTap(lobby, 3, &Selector::getGemsUnlockButton);
    ASSERT_NE(unlockDialog(), nullptr);
    harness.advanceSeconds(1);
    EXPECT_EQ(unlockDialog()->getGemsLabel()->getString(), "60");
    tapNode(unlockDialog()->getUnlockButton());
    harness.advanceSeconds(1);
    EXPECT_EQ(centre->getGems(), 59);
    EXPECT_EQ(effectCount("sfx/buyitnow"), 1u);
    StoreDialog* store = harness.findByType<StoreDialog>();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isCoinsTabOpen()) << "on the gems";
    EXPECT_EQ(unlockDialog(), nullptr) << "the offer has gone; a new one comes from the selector";
    EXPECT_EQ(states(lobby), "PGGLLL");
    // The stored flag counts as well as the button: had it been written, the machine would be open
    // at the next start.
    EXPECT_FALSE(stage::UserDefault::getInstance()->getBoolForKey("qdg-3-unlock", false));
}

TEST_F(Lobby1Test, LockedAndPlayableSelectorsAnswerTapsAfterScrollingOnAnyScreen) {
    for (float width : {1920.0f, 2400.0f}) {
        SCOPED_TRACE(width);
        // The second pass widens the design to 2400, where the same scrolling puts the button at
        // another place on screen.
        harness.director()->setDesignResolutionSize(width, 1280, stage::ResolutionPolicy::SHOW_ALL);
        // At level 10 machine 2 is playable and machine 4 still waits for level 30, so one world
        // offers both kinds of button.
        setLevel(10);
        logs->clear();
        // The message count of 1 below would be 2 in the second pass if the first one's record
        // stayed.
        stage::MessageBox::clearRecords();
        Lobby1* lobby = open();
        scrollAndTap(lobby, 4, &Selector::getLevelUnlockButton);
        EXPECT_TRUE(logs->contains("selecotr, level unlock"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], "Unlock it at Level 30, Keep working!");

        scrollAndTap(lobby, 2, &Selector::getPlayButton);
        EXPECT_TRUE(logs->contains("selecotr, play"));
        harness.advanceSeconds(0.5f);
        auto* loading = harness.findByType<LoadingGame>();
        ASSERT_NE(loading, nullptr) << "the machine opens through its loading scene";
        EXPECT_EQ(loading->getGameId(), 2);
        EXPECT_EQ(loading->getWorld(), 1);
    }
}

TEST_F(Lobby1Test, GiftPaysOnceAtLevel25AndThenLeavesTheRoad) {
    // One level short, so the tap must only explain and leave the chips at 10000.
    setLevel(24);
    Lobby1* lobby = open();
    ASSERT_NE(lobby->getGift(), nullptr);
    EXPECT_EQ(lobby->getGlows().size(), 4u);
    lobby->getScroller()->setContentOffset(kFIXED_WIDTH / 2 - lobby->getGiftPosition().x, 0);
    harness.stepFrames(2);
    tapNode(lobby->getGift());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Receive this BIG surprise at Level 25, Keep working!");
    EXPECT_EQ(centre->getChips(), 10000);

    // The level rises while the world stays open, so the gift has to look at the level when it is
    // tapped and not when it was built.
    setLevel(25);
    // Taken while the road still makes room for the gift, to be compared with the world built
    // afterwards.
    const float before = lobby->getSelectors()[3]->getParent()->getPositionX();
    const stage::Vec2 marker26 = lobby->getMarkers().at(26);
    stage::Sprite* gift = lobby->getGift();
    // Collecting takes the gift off its parent, which could free it. The extra reference keeps the
    // pointer valid for the check below and is given back right after.
    gift->retain();
    // Worked out before the tap, because the second tap must hit the same place after the gift has
    // gone.
    const stage::Vec2 spot = gift->convertToWorldSpace(
        stage::Vec2(gift->getContentSize().width / 2, gift->getContentSize().height / 2));
    harness.tap(spot);
    // Collected, it goes at once; the road keeps its room until the world is built again.
    EXPECT_EQ(gift->getParent(), nullptr);
    EXPECT_EQ(lobby->getGift(), nullptr);
    gift->release();
    harness.tap(spot);
    // The gift adds 100000 to the 10000 once; a second payment would make 210000.
    EXPECT_EQ(centre->getChips(), 110000);
    EXPECT_EQ(effectCount("sfx/congrats"), 1u);
    EXPECT_TRUE(lobby->getGlows().empty());
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("gift25", false));
    EXPECT_EQ(lobby->getGiftShift(), 200);
    EXPECT_EQ(lobby->getMarkers().at(26), marker26);
    harness.advanceSeconds(5);
    EXPECT_EQ(missingAssets(), std::vector<std::string>{}) << "the coins that fly out are in the pack";

    // The next build of the world has no gift and no room for it.
    lobby = open();
    EXPECT_EQ(lobby->getGift(), nullptr);
    EXPECT_EQ(lobby->getGiftShift(), 0);
    // Machine 4 stands beyond the gift, so it moves left by the 200 that were kept free.
    EXPECT_FLOAT_EQ(before - lobby->getSelectors()[3]->getParent()->getPositionX(), 200);
    EXPECT_FLOAT_EQ(marker26.x - lobby->getMarkers().at(26).x, 200);
    // Asks for marker 25 with a shift of 200 and gets the same place as in a world without one, so
    // the shift counts only from marker 26 on.
    EXPECT_EQ(lobby->getMarkers().at(25), LevelRoad::marker(25, 200)) << "markers up to 25 do not move";
    EXPECT_EQ(lobby->getSelectors()[2]->getParent()->getPositionX(), 600 + 1300 * 2);
    EXPECT_EQ(centre->getChips(), 110000);
}

TEST_F(Lobby1Test, ScrollsToThePlayersMarkerWithinTheRoad) {
    struct Case {
        int level;
        float offset;  // where it ends
        float duration;
    };
    // Shift 200 while the gift waits; level 1's marker is left of the middle: the start of the road.
    const Case cases[] = {
        {1, 0, 1},
        {10, 960 - 1569.5f, 1},
        {30, 960 - (200 + 4169.5f), 1},
        {31, 960 - (200 + 4815.5f), 2},
        {60, 960 - (200 + 6769.5f), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        Lobby1* lobby = open();
        LayerPara* scroller = lobby->getScroller();
        float last = 0;
        bool inRange = true;
        // Stops 0.1 s before the expected end and checks on each frame that the offset stays
        // between minOffset and 0, so an overshoot on the way is caught too.
        for (float t = 0; t < c.duration - 0.1f; t += harness.frameInterval()) {
            harness.stepFrames(1);
            last = scroller->getContentOffset();
            inRange = inRange && last <= 0 && last >= scroller->minOffset();
        }
        EXPECT_TRUE(inRange);
        // Level 1 does not scroll, so there is nothing to be on its way. The other targets are
        // negative, and a larger value means that the road has not arrived.
        if (c.offset < 0) {
            EXPECT_GT(last, c.offset) << "still on its way just before the end";
        }
        harness.advanceSeconds(0.2f);
        EXPECT_NEAR(scroller->getContentOffset(), c.offset, 0.01f);
    }
}

TEST_F(Lobby1Test, OnAWideScreenThePlayersMarkerIsInTheMiddleOfTheScreen) {
    harness.director()->setDesignResolutionSize(2400, 1280, stage::ResolutionPolicy::SHOW_ALL);
    setLevel(10);
    Lobby1* lobby = open();
    harness.advanceSeconds(1.2f);
    // The middle is now 1200 instead of 960, which gives an offset of -369.5. The 1.2 s stepped
    // before outlast the scroll of 1 s.
    EXPECT_NEAR(lobby->getScroller()->getContentOffset(), 1200 - 1569.5f, 0.01f);
    const stage::Vec2 marker =
        lobby->getScroller()->getSelectorsLayer()->convertToWorldSpace(lobby->getMarkers().at(10));
    EXPECT_NEAR(marker.x, 1200, 0.5f);
}

TEST_F(Lobby1Test, MarkersLightUpToTheLevelAndThePointerShowsIt) {
    setLevel(3);
    Lobby1* lobby = open();
    // The steps add up to 0.3 + 0.1 + 0.3 = 0.7 s, so at 0.75 s the pointer has just appeared.
    harness.advanceSeconds(0.75f);
    stage::Node* pointer = harness.findByName("here");
    ASSERT_NE(pointer, nullptr) << "0.1 s x 3, the 0.1 s drop, then 0.3 s";
    EXPECT_EQ(pointer->getPositionX(), lobby->getMarkers().at(3).x);
    harness.advanceSeconds(2.6f);
    EXPECT_EQ(harness.findByName("here"), nullptr) << "it bobs twice, drops and goes";
    EXPECT_EQ(effectCount("sfx/dialog_dismiss"), 1u);
}

TEST_F(Lobby1Test, NextArrowLeadsToWorldTwo) {
    Lobby1* lobby = open();
    EXPECT_EQ(lobby->getLobbyNumber(), 1);
    // Asks for far more than the length of the road, to bring its end with the arrow into view
    // without knowing where that end is.
    lobby->getScroller()->setContentOffset(-99999, 0);
    harness.stepFrames(2);
    tapNode(lobby->getNextArrow());
    harness.advanceSeconds(0.5f);
    auto* loading = harness.findByType<LoadingLobby>();
    ASSERT_NE(loading, nullptr) << "world 2 opens through its loading scene, which fetches its package";
    EXPECT_EQ(loading->getLobby(), 2);
    // The package of the generated pack is fetched and unpacked, then world 2 shows.
    ASSERT_TRUE(stepUntil([&] { return harness.findByType<Lobby2>() != nullptr; }));
    EXPECT_EQ(harness.findByType<Lobby2>()->getLobbyNumber(), 2);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

}  // namespace
