/*
 * Plays the pick-a-box bonus through a headless harness and checks what it pays, stores, shows and
 * resumes. The fixture pushes the bonus scene over the machine's scene, waits out the loading and
 * taps boxes by position; results are then read back from the data centre, the store, the ledger
 * and the recorded sounds. Amounts are compared with the chips held when the game opened, so the
 * order is player first, then that baseline, then the scene. Other tests draw prizes directly,
 * lock the store during a pick, drop the scene mid-game, and run the intro dialog that comes
 * before the game.
 */
#include "games/bonus/Bonus1.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <brimvale/settings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SideFixture.h"
#include "data/UserDefaultSQL.h"
#include "games/bonus/BonusDialog.h"
#include "games/side/CoinSound.h"
#include "games/side/SideDialogs.h"
#include "stage/scene/Director.h"
#include "stage/storage/LocalStorage.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/comp/BMFontEx.h"

namespace {

const float kLoading = 1.5f;  // the loading picture, the loads and its fade
const float kLabel = 0.5f;    // a prize label's rise

class Bonus1Test : public SideFixture {
  protected:
    // Opens a game for a player with 100000 chips and the given experience, which decides the
    // prize band. The baseline is read after setPlayer and before the scene is pushed, so whatever
    // the game pays shows up as a difference from it.
    Bonus1* open(int64_t bet, int64_t xp) {
        setPlayer(100000, xp);
        start = centre->getChips();
        harness.director()->pushScene(Bonus1::scene(bet));
        harness.advanceSeconds(kLoading);
        Bonus1* bonus = harness.findByType<Bonus1>();
        EXPECT_TRUE(bonus && bonus->isReady());
        return bonus;
    }
    // The game opened again over the store as it is, as the machine's next entry opens it.
    Bonus1* reopen(int64_t bet) {
        // Neither the player nor the baseline is set here, unlike in open(): chips paid before the
        // crash must still count against the old start.
        harness.director()->pushScene(Bonus1::scene(bet));
        harness.advanceSeconds(kLoading);
        return harness.findByType<Bonus1>();
    }
    // A crash in the middle of the game: the scene is gone and the data centre reads the store again.
    void crash() {
        // The scene goes first and gets two frames to leave; only then is the store read again, so
        // the centre's amounts afterwards are those that were really written.
        harness.director()->popScene();
        harness.stepFrames(2);
        centre->_read();
    }
    // Stores a bonus as a spin on machine 1 would leave it. With picks given, it stands for a game
    // broken off after those boxes were opened.
    void keepBonus(int64_t bet, const std::vector<PendingBonus::Pick>& picks = {}) {
        PendingBonus pending;
        pending.machine = 1;
        pending.betPerLine = bet;
        pending.symbols = {13, 13, 13};
        pending.picks = picks;
        centre->savePendingBonus(pending);
    }
    static stage::Vec2 boxAt(Bonus1* bonus, size_t i) { return bonus->getBoxes()[i]->getPosition(); }
    // An opened box is hidden, so this count is 12 less the boxes opened: 9 after three picks.
    size_t boxesShown(Bonus1* bonus) const {
        size_t n = 0;
        for (stage::MenuItemSprite* box : bonus->getBoxes()) n += box->isVisible() ? 1 : 0;
        return n;
    }
    // Both conditions matter: one scene left on the stack, and that scene being the fixture's own.
    // A second pop would break them.
    bool popped() const {
        return harness.director()->getSceneStackSize() == 1 && harness.runningScene() == scene;
    }

    // Chips held just before the game opened; the expected amounts are this plus the prizes.
    int64_t start = 0;
};

// A player level with the range its prizes must fall in, as multiples of the bet per line.
struct Band {
    int level;
    int64_t low;   // the smallest multiple
    int64_t high;  // the largest
};

TEST_F(Bonus1Test, PrizeRangeFollowsTheLevelBand) {
    // Levels on both sides of each edge, 9 and 10, 19 and 20. The bases are 100, 50 and 20, and
    // the top is six times the base less one: 6 x 20 - 1 = 119.
    const Band bands[] = {{1, 100, 599}, {9, 100, 599}, {10, 50, 299},
                          {19, 50, 299}, {20, 20, 119}, {999, 20, 119}};
    for (long seed : {1L, 77L, 4242L}) {
        srand48(seed);
        for (const Band& band : bands) {
            SCOPED_TRACE(band.level);
            // Each extreme starts at the opposite end of the band, so the draws have to move it to
            // where it is expected.
            int64_t least = band.high, most = band.low;
            for (int i = 0; i < 3000; ++i) {
                const int64_t m = Bonus1::drawMultiple(band.level);
                least = std::min(least, m);
                most = std::max(most, m);
            }
            // The lowest multiple must turn up exactly, as most draws land near the base. The top
            // is drawn rarely, so a twentieth is allowed: for 599 that is 29, and a highest draw
            // of 570 is enough.
            EXPECT_EQ(least, band.low);
            EXPECT_GE(most, band.high - band.high / 20);
            EXPECT_LE(most, band.high);
        }
    }
}

TEST_F(Bonus1Test, PrizeBandsComeAtTheirFrequencies) {
    // 85 % of boxes hold base to 2 x base, 5 % 2 to 3 x base, 10 % 3 to 6 x base.
    srand48(99);
    // With this many draws the standard deviation of a share is below 0.002, so a tolerance of
    // 0.01 leaves room for chance yet catches a changed frequency.
    const int draws = 40000;
    int low = 0, mid = 0, high = 0;
    for (int i = 0; i < draws; ++i) {
        // Level 20 has the base 20, which puts the cuts at 2 x 20 = 40 and 3 x 20 = 60.
        const int64_t m = Bonus1::drawMultiple(20);
        (m < 40 ? low : m < 60 ? mid : high) += 1;
    }
    EXPECT_NEAR(low / static_cast<double>(draws), 0.85, 0.01);
    EXPECT_NEAR(mid / static_cast<double>(draws), 0.05, 0.01);
    EXPECT_NEAR(high / static_cast<double>(draws), 0.10, 0.01);
}

TEST_F(Bonus1Test, CoinSoundFollowsTheTotal) {
    // Pairs around each threshold: 99 and 100, 499 and 500. The last case is far above them and
    // still gets the long sound.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "sfx/coins_get_short"}, {99, "sfx/coins_get_short"}, {100, "sfx/coins_get_mid"},
        {499, "sfx/coins_get_mid"}, {500, "sfx/coins_get_long"}, {1 << 30, "sfx/coins_get_long"}};
    for (const auto& [amount, sound] : cases) EXPECT_STREQ(CoinSound::forAmount(amount), sound) << amount;
}

TEST_F(Bonus1Test, EachPickIsPaidAtItsTapAndTheTotalOnlyOnce) {
    Bonus1* bonus = open(1, 1000000);  // level 20 and up: 20 ... 119 a box at a bet of 1
    PendingBonus pending;
    pending.machine = 1;
    pending.betPerLine = 1;
    centre->savePendingBonus(pending);
    // Counted after the setup, so pushes caused by preparing the player and the bonus don't enter
    // the comparison.
    const size_t pushes = cloudSaves();
    int64_t total = 0;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The prize is taken from the growth of the total; the boxes tapped are 0, 5 and 10.
        const int64_t before = bonus->getTotal();
        harness.tap(boxAt(bonus, i * 5));
        const int64_t prize = bonus->getTotal() - before;
        EXPECT_GE(prize, 20);
        EXPECT_LE(prize, 119);
        total += prize;
        // The centre and the store must agree right after the tap, before the prize label has
        // finished rising; a crash at this point would lose nothing.
        EXPECT_EQ(centre->getChips(), start + total);
        EXPECT_EQ(storedChips(), start + total);
        const auto effects = audio->recordsOf(stage::AudioRecord::Kind::PlayEffect);
        ASSERT_FALSE(effects.empty());
        // The sound goes by the running total, not the single prize: 60 and then 50 make 110,
        // which calls for the middle sound though either prize alone is a short one.
        EXPECT_NE(effects.back().name.find(CoinSound::forAmount(total)), std::string::npos)
            << "the new total's sound";
        EXPECT_EQ(bonus->getTotalCounter()->getTargetValue(), total);
    }
    EXPECT_EQ(bonus->getPicksLeft(), 0);
    const std::vector<LedgerEntry> picks = entriesOf("bonus");
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0].chips + picks[1].chips + picks[2].chips, total);
    // The picks add no cloud pushes; the game used up the bonus its spin left.
    EXPECT_EQ(cloudSaves(), pushes);
    // The record is gone as soon as the last pick is paid, while the scene is still open, so
    // entering again can't replay the game.
    EXPECT_FALSE(centre->pendingBonus().has_value());
    harness.advanceSeconds(kLabel + 0.1f);
    ASSERT_NE(bonus->getChildByTag(SideDialogs::kWinTag), nullptr);
    harness.advanceSeconds(5.0f);
    EXPECT_TRUE(popped());
    EXPECT_EQ(cloudSaves(), pushes + 1) << "one push on the way back";
    EXPECT_EQ(centre->getChips(), start + total);
    EXPECT_EQ(storedChips(), start + total);
    EXPECT_EQ(entriesOf("bonus").size(), 3u);
}

// Another connection holding the store's write lock, as a second process would: the next write fails.
class StoreLock {
  public:
    // The key has to be given before the first statement, or SQLCipher can't read the file. BEGIN
    // IMMEDIATE takes the write lock at once without changing data, and the 50 ms timeout makes
    // the game's blocked write fail quickly instead of stalling the test.
    StoreLock() {
        sqlite3_open_v2(UserDefaultSQL::path().c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
        const char* key = brimvale::settings::kStoreKey;
        sqlite3_key(_db, key, static_cast<int>(std::strlen(key)));
        stage::localStorageSetBusyTimeout(50);
        _held = sqlite3_exec(_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Rolling back releases the lock before the connection closes; the longer timeout then applies
    // to later writes again.
    ~StoreLock() {
        sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close_v2(_db);
        stage::localStorageSetBusyTimeout(5000);
    }
    // Tests assert this first: without the lock the pick would simply be paid and the test would
    // prove nothing.
    bool held() const { return _held; }

  private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

// A pick whose write fails shows nothing paid: not in the total, the counter or the win at the end.
TEST_F(Bonus1Test, APickTheStoreRefusedIsShownAsNothingPaid) {
    Bonus1* bonus = open(1, 1000000);
    keepBonus(1);
    harness.tap(boxAt(bonus, 0));
    const int64_t first = bonus->getTotal();
    ASSERT_GT(first, 0);
    {
        // The lock lives only in this block, so the second tap meets it and the third finds the
        // store writable again.
        StoreLock lock;
        ASSERT_TRUE(lock.held());
        harness.tap(boxAt(bonus, 5));
    }
    EXPECT_EQ(bonus->getTotal(), first) << "the refused pick adds nothing";
    EXPECT_EQ(centre->getChips(), start + first);
    harness.tap(boxAt(bonus, 10));
    const int64_t total = bonus->getTotal();
    EXPECT_GT(total, first);
    EXPECT_EQ(centre->getChips(), start + total);
    EXPECT_EQ(storedChips(), start + total);
    EXPECT_EQ(bonus->getTotalCounter()->getTargetValue(), total);
    // Two entries for three taps: the refused pick left no trace in the ledger either.
    ASSERT_EQ(entriesOf("bonus").size(), 2u);
    EXPECT_TRUE(logs->contains("bonus pick not paid"));
}

TEST_F(Bonus1Test, ACrashMidGameResumesWithThePicksLeftAndPaysNoPickTwice) {
    // Breaks off after one pick, then after two. Both passes share one ledger, so the second
    // starts with the three entries of the first and must end with six.
    for (size_t before : {1u, 2u}) {
        SCOPED_TRACE(before);
        // The record is stored before the game opens, so the picks are kept with it and the
        // reopened game can find them.
        keepBonus(1);
        Bonus1* bonus = open(1, 1000000);  // 20 ... 119 a box at a bet of 1
        const size_t entries = entriesOf("bonus").size();
        std::vector<size_t> opened;
        for (size_t i = 0; i < before; ++i) {
            opened.push_back(i * 5);
            harness.tap(boxAt(bonus, i * 5));
        }
        const int64_t paid = bonus->getTotal();
        crash();
        // The reread amount already holds the picks made so far, which shows they were written at
        // their taps.
        EXPECT_EQ(centre->getChips(), start + paid);

        Bonus1* resumed = reopen(1);
        ASSERT_NE(resumed, nullptr);
        EXPECT_EQ(resumed->getPicksLeft(), static_cast<int>(3 - before));
        EXPECT_EQ(resumed->getTotal(), paid);
        EXPECT_EQ(resumed->getTotalCounter()->getTargetValue(), paid);
        EXPECT_EQ(boxesShown(resumed), 12 - before);
        for (size_t i : opened) EXPECT_FALSE(resumed->getBoxes()[i]->isVisible()) << i;
        EXPECT_EQ(centre->getChips(), start + paid) << "opening again pays nothing";

        // An opened box stays opened; the picks left go to other boxes.
        harness.tap(boxAt(resumed, opened[0]));
        EXPECT_EQ(resumed->getPicksLeft(), static_cast<int>(3 - before));
        // Walks from box 1 until no pick is left. With one pick made, that takes boxes 1 and 2;
        // with two made, box 1 alone, so the opened box 5 isn't reached.
        for (size_t i = 0; resumed->getPicksLeft() > 0; ++i) harness.tap(boxAt(resumed, 1 + i));
        const std::vector<LedgerEntry> all = entriesOf("bonus");
        ASSERT_EQ(all.size(), entries + 3);
        int64_t credited = 0;
        // Starts at the first entry of this pass; the picks before and after the crash are added
        // together.
        for (size_t i = entries; i < all.size(); ++i) {
            EXPECT_GE(all[i].chips, 20);
            EXPECT_LE(all[i].chips, 119);
            credited += all[i].chips;
        }
        EXPECT_EQ(credited, resumed->getTotal()) << "exactly what three picks pay";
        EXPECT_EQ(centre->getChips(), start + credited);
        EXPECT_EQ(storedChips(), start + credited);
        EXPECT_FALSE(centre->pendingBonus().has_value());
        harness.advanceSeconds(kLabel + 5.1f);
        EXPECT_TRUE(popped());
    }
}

TEST_F(Bonus1Test, AllPicksPaidBeforeTheRecordWasClearedPaysNothingMore) {
    // Three boxes with their prizes, 30 + 40 + 50 = 120, already in the record: the state left by
    // a crash between the last payment and the clearing.
    keepBonus(1, {{0, 30}, {5, 40}, {10, 50}});
    const size_t entries = entriesOf("bonus").size();
    Bonus1* bonus = open(1, 0);
    EXPECT_EQ(bonus->getPicksLeft(), 0);
    EXPECT_EQ(bonus->getTotal(), 120);
    EXPECT_EQ(boxesShown(bonus), 9u);
    EXPECT_FALSE(centre->pendingBonus().has_value()) << "the used-up game is cleared";
    ASSERT_NE(bonus->getChildByTag(SideDialogs::kWinTag), nullptr) << "straight to the total";
    // Taps the positions of all twelve boxes, opened or not; none may open or pay.
    for (size_t i = 0; i < 12; ++i) harness.tap(boxAt(bonus, i));
    EXPECT_EQ(boxesShown(bonus), 9u);
    EXPECT_EQ(centre->getChips(), start);
    EXPECT_EQ(entriesOf("bonus").size(), entries);
    harness.advanceSeconds(5.1f);
    EXPECT_TRUE(popped());
}

TEST_F(Bonus1Test, AFourthTapOpensNothingEvenInTheFrameOfTheThird) {
    Bonus1* bonus = open(10, 0);
    harness.tap(boxAt(bonus, 0));
    harness.tap(boxAt(bonus, 1));
    // The third and a fourth in one frame.
    harness.touchDown(boxAt(bonus, 2));
    // No frame is stepped between these touches, so the limit of three has to hold at the touch
    // itself and can't wait for an update.
    harness.touchUp(boxAt(bonus, 2));
    harness.touchDown(boxAt(bonus, 3));
    harness.touchUp(boxAt(bonus, 3));
    harness.stepFrames(1);
    EXPECT_EQ(boxesShown(bonus), 9u);
    const int64_t paid = centre->getChips();
    EXPECT_EQ(paid, start + bonus->getTotal());
    for (size_t i = 4; i < 12; ++i) harness.tap(boxAt(bonus, i));
    EXPECT_EQ(boxesShown(bonus), 9u);
    EXPECT_EQ(centre->getChips(), paid);
}

TEST_F(Bonus1Test, ReturnsToTheMachineFiveSecondsAfterTheLastPrizeShows) {
    Bonus1* bonus = open(10, 0);
    for (size_t i = 0; i < 3; ++i) harness.tap(boxAt(bonus, i));
    // The label takes 0.5 s and the wait 5 s, so the return is due 5.5 s after the last tap: not
    // yet at 5.2 s, done by 5.7 s.
    harness.advanceSeconds(kLabel + 4.7f);
    EXPECT_FALSE(popped());
    harness.advanceSeconds(0.5f);
    EXPECT_TRUE(popped());
    EXPECT_FALSE(audio->recordsOf(stage::AudioRecord::Kind::StopMusic).empty());
    // Popped once: the machine's scene stays.
    harness.advanceSeconds(6.0f);
    EXPECT_TRUE(popped());
}

TEST_F(Bonus1Test, IntroSplashesEverySymbolThenOpensTheGameOnce) {
    BonusDialog* intro = BonusDialog::create();
    int opened = 0;
    // Counts the calls instead of setting a flag, so a second opening would show.
    intro->callback = [&opened] { ++opened; };
    scene->addChild(intro);
    intro->prepare({"s1-13.png", "s1-13.png", "s1-13.png"},
                   {stage::Vec2(400, 300), stage::Vec2(900, 700), stage::Vec2(1500, 300)});
    // The last symbol lands at 1.3 s and pulses; the ring then spins away for 1 s.
    harness.advanceSeconds(1.4f);
    EXPECT_EQ(soundsNamed("bonus_splash"), 3);
    EXPECT_EQ(opened, 0);
    // This reaches 2.3 s, the end of the spin at the earliest; the callback must have come by 2.5
    // s, and the dialog has removed itself by then.
    harness.advanceSeconds(0.9f);
    EXPECT_EQ(opened, 0);
    harness.advanceSeconds(0.2f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(harness.findByType<BonusDialog>(), nullptr);
}

}  // namespace
