/*
 * Drives a whole lobby through taps, a scripted host and a manual wall clock, and checks balances,
 * sounds, dialogs and the messages sent to the host. Tests script the host's answers before the
 * lobby asks, then open world 1 and step frames so that replies and timers take effect.
 * ReelsSource fixes the mini machine's result for the length of one tap. Frame time and wall-clock
 * time are moved separately, because the spin countdown depends on both. Opening a lobby again
 * within a test replaces the scene while the stored data stays, which stands for a restart.
 */
#include "lobby/Lobby.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "data/FiniteTimer.h"
#include "data/UserDefaultSQL.h"
#include "dialogs/GameQuitDialog.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/SBPaytableDialog.h"
#include "dialogs/king/KingDialog.h"
#include "dialogs/store/SpecialSaleDialog.h"
#include "dialogs/store/SpecialSaleTip.h"
#include "dialogs/store/SpeedupDialog.h"
#include "dialogs/store/StoreDialog.h"
#include "games/chest/LChestBox.h"
#include "korvel/random_source.h"
#include "korvel/scoped_random_source.h"
#include "korvel/view/SlotMachineRollDown1Row.h"
#include "lobby/Lobby1.h"
#include "lobby/MiniPrize.h"
#include "lobby/Title.h"
#include "stage/platform/UserDefault.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/comp/BMFontEx.h"

namespace {

// Hands out the draws that put the given codes on the mini machine's reels, then 0 for the roll.
class ReelsSource : public korvel::random_source {
  public:
    // Turns each code into the index of its first entry in the spinner's normal pool, since the
    // draws are indices and not codes. If the pool starts with codes 4, 7, 7, code 7 becomes draw
    // 1. A code the pool lacks adds no draw, which would shift the later reels.
    ReelsSource(const korvel::spinner& spinner, std::vector<int> codes) : _installed(*this) {
        for (int code : codes) {
            for (size_t i = 0; i < spinner.normal_pool.size(); ++i) {
                if (spinner.normal_pool[i].code == code) {
                    _draws.push_back(static_cast<long>(i));
                    break;
                }
            }
        }
    }
    long next() override {
        if (_draws.empty()) return 0;
        const long value = _draws.front();
        _draws.pop_front();
        return value;
    }

  private:
    std::deque<long> _draws;
    // Declared after _draws, so the queue is already built when the source is installed and still
    // exists when this member is destroyed.
    korvel::scoped_random_source _installed;
};

class LobbyTest : public WorldFixture {
  protected:
    Lobby* open() { return openWorld<Lobby1>(1); }

    // Past the first once-a-second check of the countdown.
    Lobby* openSettled() {
        Lobby* lobby = open();
        harness.advanceSeconds(1.1f);
        return lobby;
    }

    // Besides returning the spin button's state, it checks on each call that exactly one of the
    // two buttons is enabled.
    static bool ready(const Lobby* lobby) {
        EXPECT_NE(lobby->getSpinButton()->isEnabled(), lobby->getSpeedupButton()->isEnabled())
            << "spin and speed-up are never on together";
        return lobby->getSpinButton()->isEnabled();
    }

    // The source lives only until this method returns, so the reels' result has to be drawn during
    // the tap itself.
    void spin(Lobby* lobby, std::vector<int> codes) {
        ReelsSource source(lobby->getMiniMachine()->engine.spinner, codes);
        tapNode(lobby->getSpinButton());
    }

    size_t piecesNamed(const char* name) const {
        size_t n = 0;
        for (stage::Sprite* s : harness.findAllByType<stage::Sprite>())
            if (s->getName() == name) ++n;
        return n;
    }
};

TEST_F(LobbyTest, CreationAsksTheHostInOrderAndPutsTheChestInItsPlace) {
    Lobby* lobby = open();
    // The whole list is compared, so an extra, missing or reordered message fails. The two
    // submitScore entries are told apart below by their leaderboard.
    const std::vector<std::string> expected{"topScores",  "fbIsSignIn",  "isSignIn",
                                            "getAppName", "submitScore", "submitScore"};
    EXPECT_EQ(sentNames(), expected);
    EXPECT_TRUE(Dispather::hasCallback("onTJReward"));
    EXPECT_EQ(host->sent("submitScore")[0].params["leaderboard"].asString(), "lb001");
    EXPECT_EQ(host->sent("submitScore")[1].params["leaderboard"].asString(), "lb002");
    ASSERT_NE(lobby->getChestPlace(), nullptr);
    ASSERT_EQ(lobby->getChestPlace()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LChestBox*>(lobby->getChestPlace()->getChildren().front()), nullptr);
    // The y value is written as a distance from the top of a 1280-high layout: 1280 - 1182.5 puts
    // the place at 97.5 from the bottom.
    EXPECT_EQ(lobby->getChestPlace()->getPosition(), stage::Vec2(1383.5f, 1280 - 1182.5f));
    KingDialog* crown = harness.findByType<KingDialog>();
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->getParent(), lobby);
    EXPECT_EQ(crown->getLocalZOrder(), Lobby::kDialogZ);
    harness.advanceSeconds(1);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(LobbyTest, HostRepliesSetTheAppNameAndTheSocialState) {
    Json::Value name;
    name["appname"] = "Brimvale";
    // Both answers must be in place before open(), because the lobby sends these requests while it
    // is being created.
    host->answer("getAppName", name);
    host->answer("fbIsSignIn", status(0));
    open();
    EXPECT_EQ(kAPP_NAME, "Brimvale");
    EXPECT_TRUE(centre->hasFBConnected());
    EXPECT_TRUE(logs->contains("facebook status changed: signed in"));
}

TEST_F(LobbyTest, MiniMachinePaysAtTheTapAndCelebratesWhenTheReelsStop) {
    struct Case {
        std::vector<int> reels;
        int64_t coins, gems;
        const char* collect;
    };
    // Three equal codes pay a fixed prize with gems. Other results read the codes as a three-digit
    // number and pay ten times that: 0, 4, 9 is 49 and pays 490, while 9, 9, 8 pays 9980. The rows
    // also cover the three collect sounds: short at 50, mid at 120 and 490, long from 9980 up.
    const Case cases[] = {
        {{7, 7, 7}, 77000, 50, "sfx/coins_get_long"}, {{0, 0, 0}, 50000, 40, "sfx/coins_get_long"},
        {{5, 5, 5}, 55000, 30, "sfx/coins_get_long"}, {{1, 1, 1}, 11000, 20, "sfx/coins_get_long"},
        {{0, 1, 2}, 120, 0, "sfx/coins_get_mid"},     {{0, 0, 5}, 50, 0, "sfx/coins_get_short"},
        {{9, 9, 8}, 9980, 0, "sfx/coins_get_long"},   {{0, 4, 9}, 490, 0, "sfx/coins_get_mid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // The spin of the previous row stored its time under this key; without the reset the next
        // lobby would open with the spin locked.
        stage::UserDefault::getInstance()->setStringForKey("sbt", "0");
        setAmounts(1000, 5);
        audio->clearRecords();
        logs->clear();
        Lobby* lobby = openSettled();
        ASSERT_TRUE(ready(lobby));
        spin(lobby, c.reels);
        // Known and paid before the reels move.
        EXPECT_EQ(centre->getChips(), 1000 + c.coins);
        EXPECT_EQ(centre->getGems(), 5 + c.gems);
        EXPECT_EQ(lobby->getTitle()->getCoinsLabel()->getTargetValue(), 1000) << "shown once it has flown";
        // The waits below run one after another on the same frames, so each duration counts from
        // the sound before it, not from the tap.
        EXPECT_NEAR(secondsUntilEffect("sfx/sp_roll", 1), 0.5f, 0.05f);
        EXPECT_GT(secondsUntilEffect("sfx/sp_coins", 8), 4.5f) << "when the last reel lands";
        EXPECT_TRUE(logs->contains(">>Lobby onSpinOver, spin type:1, spin bet:1, spin payouts:"));
        // A burst has 30 pieces in all: 4 gems and 26 coins when the result pays gems, otherwise
        // 30 coins.
        EXPECT_EQ(piecesNamed(Lobby::kBurstGem), c.gems ? 4u : 0u);
        EXPECT_EQ(piecesNamed(Lobby::kBurstCoin) + piecesNamed(Lobby::kBurstGem), 30u);
        // A sound that does not come within 4 seconds gives -1, which the lower bound of 1.88
        // seconds then rejects.
        const float collect = secondsUntilEffect(c.collect, 4);
        // Piece 29 starts 0.58 s late and jumps 0.3 s before its flight; then one more second.
        EXPECT_GT(collect, 0.58f + 0.3f + 1.0f) << "after the last piece and one second";
        EXPECT_LT(collect, 4.0f);
        harness.stepFrames(1);
        // The three counts are added so that a second collect sound of another length fails as
        // well.
        EXPECT_EQ(effectCount("sfx/coins_get_long") + effectCount("sfx/coins_get_mid") +
                      effectCount("sfx/coins_get_short"),
                  1u);
    }
}

TEST_F(LobbyTest, LeavingDuringTheRollLosesNothing) {
    setAmounts(1000, 5);
    Lobby* lobby = openSettled();
    spin(lobby, {7, 7, 7});
    // The scene is replaced while the reels still turn, and 8 seconds is longer than the roll. The
    // prize is there because it was booked at the tap: 1000 + 77000 coins and 5 + 50 gems. The
    // missing log line shows that the end of the spin did not run.
    harness.runScene(stage::Scene::create());
    harness.advanceSeconds(8);
    EXPECT_EQ(centre->getChips(), 78000);
    EXPECT_EQ(centre->getGems(), 55);
    EXPECT_FALSE(logs->contains(">>Lobby onSpinOver"));
}

TEST_F(LobbyTest, CountdownLocksTheSpinForAnHourWhateverTheClock) {
    Lobby* lobby = open();
    EXPECT_FALSE(ready(lobby)) << "disabled until the first check";
    harness.advanceSeconds(1.1f);
    EXPECT_TRUE(ready(lobby)) << "a fresh installation may spin";

    spin(lobby, {1, 2, 3});
    EXPECT_FALSE(ready(lobby));
    // The wall-clock time of the spin is stored as text; the countdown of a lobby opened later
    // starts from it.
    EXPECT_EQ(stage::UserDefault::getInstance()->getStringForKey("sbt", ""),
              Util::int2Str(Util::getREALTIME()));
    EXPECT_FALSE(lobby->getSpinButton()->isEnabled());
    // 1, 2, 3 pays 1230 once; a second payment from this tap would give 12460.
    tapNode(lobby->getSpinButton());
    EXPECT_EQ(centre->getChips(), 10000 + 1230) << "a locked spin pays nothing";

    // A restart during the hour stays locked.
    harness.advanceRealTime(1800);
    lobby = openSettled();
    EXPECT_FALSE(ready(lobby));
    // The two steps of 1800 make up the full hour. The frames after them are needed too, as the
    // buttons change only at the next once-a-second check.
    harness.advanceRealTime(1800);
    harness.advanceSeconds(1.1f);
    EXPECT_TRUE(ready(lobby)) << "ready once the hour is over";

    // The clock set back a day after a spin locks it for at most an hour.
    spin(lobby, {1, 2, 3});
    // The stored spin time now lies 86400 seconds ahead of the clock. After the further hour it is
    // still 82800 seconds ahead, so a plain difference from that time would keep the spin locked
    // for almost another day.
    harness.setRealTime(kNow + 3600 - 86400);
    harness.advanceSeconds(1.1f);
    EXPECT_FALSE(ready(lobby));
    harness.advanceRealTime(3600);
    harness.advanceSeconds(1.1f);
    EXPECT_TRUE(ready(lobby));
}

TEST_F(LobbyTest, PaidSpeedupEndsTheWaitNowAndAfterARestart) {
    setAmounts(1000, 5);
    Lobby* lobby = openSettled();
    spin(lobby, {1, 2, 3});
    // Lets the roll and its celebration finish, so the speed-up is tapped on a lobby at rest.
    harness.advanceSeconds(8);
    ASSERT_FALSE(ready(lobby));
    tapNode(lobby->getSpeedupButton());
    harness.advanceSeconds(1);
    SpeedupDialog* dialog = harness.findByType<SpeedupDialog>();
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getTryAgainButton());
    harness.advanceSeconds(1);
    // The speed-up costs 2 gems: 5 before, 3 after.
    EXPECT_EQ(centre->getGems(), 3);
    EXPECT_TRUE(ready(lobby));
    EXPECT_EQ(lobby->getTitle()->getGemsLabel()->getTargetValue(), 3);

    lobby = openSettled();
    EXPECT_TRUE(ready(lobby)) << "the stored countdown is finished too";
}

TEST_F(LobbyTest, InvitationRewardIsPaidOnceForTwoTapsOrTwoReplies) {
    host->answer("fbInvite", status(0));
    Lobby* lobby = openSettled();
    tapNode(lobby->getFacebookButton());
    harness.stepFrames(2);
    // Comes two frames after the first tap, before the coins have landed. Both invitations succeed
    // and are counted, yet the balance rises by a single 10000 and one coin flight is heard.
    tapNode(lobby->getFacebookButton());
    harness.advanceSeconds(4);
    EXPECT_EQ(centre->getChips(), 20000);
    EXPECT_EQ(host->count("umeng_on_event"), 2u) << "every successful invitation is counted";
    EXPECT_EQ(effectCount("fly_coin"), 1u);
    EXPECT_TRUE(UserDefaultSQL::getInstance()->getBoolForKey("fbInvite", false));
    EXPECT_EQ(lobby->getTitle()->getCoinsLabel()->getTargetValue(), 20000);
    EXPECT_TRUE(logs->contains("facebook invited:1"));
    EXPECT_EQ(host->sent("fbInvite")[0].params["appLinkUrl"].asString(), Lobby::kInviteLink);

    // The same reply delivered twice for one invitation.
    host->clearAnswers();
    centre->_read();
    tapNode(lobby->getFacebookButton());
    host->send("fbInvite", status(0));
    host->send("fbInvite", status(0));
    harness.advanceSeconds(1);
    EXPECT_EQ(centre->getChips(), 20000);
}

TEST_F(LobbyTest, VideoPaysOncePerRequestOrFallsBackToTheSecondProvider) {
    Lobby* lobby = openSettled();
    tapNode(lobby->getVideoButton());
    // Two replies answer one tap, so the second must find no open request: 10000 + 3000, with one
    // message.
    host->send("showCBVideo", status(0));
    host->send("showCBVideo", status(0));
    harness.stepFrames(2);
    EXPECT_EQ(centre->getChips(), 13000);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Congratulations, You get rewarded for 3000 coins.");

    // Status 1 from the first provider sends the request on to the second; the message appears
    // only when that one refuses too.
    host->answer("showCBVideo", status(1));
    host->answer("showTJVideo", status(1));
    tapNode(lobby->getVideoButton());
    harness.stepFrames(3);
    EXPECT_EQ(host->count("showTJVideo"), 1u);
    EXPECT_EQ(messages().back(), "No reward video available\nPlease wait for a moment.");
    EXPECT_EQ(centre->getChips(), 13000);

    // A status of 0 from the second provider only starts its video. Paying here as well would
    // reward the player twice once onTJReward arrives.
    host->answer("showTJVideo", status(0));
    tapNode(lobby->getVideoButton());
    harness.stepFrames(3);
    EXPECT_TRUE(logs->contains(">>begin to reward from tapjoy..."));
    EXPECT_EQ(centre->getChips(), 13000) << "that reward comes as onTJReward";
}

TEST_F(LobbyTest, HostGrantedVideoRewardsAreChecked) {
    struct Case {
        Json::Value reward;
        int64_t paid;
    };
    // Only a positive whole number in a sensible range is paid. Zero, a negative amount, words, a
    // 17-digit number and a null value change nothing and show no message.
    const Case cases[] = {{"2500", 2500},           {"0", 0},          {"-300", 0}, {"lots", 0}, {"", 0},
                          {"99999999999999999", 0}, {Json::Value(), 0}};
    Lobby* lobby = openSettled();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.toStyledString());
        // One lobby serves all rows, so the payment is measured against the balance just before
        // each message.
        const int64_t before = centre->getChips();
        stage::MessageBox::clearRecords();
        Json::Value params;
        params["reward"] = c.reward;
        host->send("onTJReward", params);
        harness.stepFrames(2);
        EXPECT_EQ(centre->getChips() - before, c.paid);
        ASSERT_EQ(messages().size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(messages()[0], "Congratulations, You get rewarded for 2500 coins.");
        }
    }
    EXPECT_EQ(lobby->getTitle()->getCoinsLabel()->getTargetValue(), 12500) << "counted up on the lobby's bar";
}

TEST_F(LobbyTest, SignInLoadsTheCloudRecordOnlyWhenItIsNewerAndValid) {
    struct Case {
        const char* ots;
        bool withNbss;
        bool applied;
    };
    // The local record is stamped 100 below. A cloud stamp of 100 is not newer and is ignored, 101
    // is applied, and 500 is refused because the record lacks nbss.
    const Case cases[] = {{"100", true, false}, {"101", true, true}, {"500", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ots);
        // Undoes what the previous row left: balance, stamp, sign-in state and messages. Otherwise
        // the 777 of an applied record would carry over.
        centre->_read();
        setAmounts(10000, 10);
        UserDefaultSQL::getInstance()->setStringForKey("ots", "100");
        centre->setSignedIn(false);
        stage::MessageBox::clearRecords();
        Json::Value record;
        for (const char* key : {"chips", "gems", "exp"}) record[key] = "777";
        if (c.withNbss) record["nbss"] = "3";
        record["ots"] = c.ots;
        host->answer("isSignIn", status(0));
        host->answer("readGameData", record);
        open();
        harness.stepFrames(2);
        EXPECT_TRUE(centre->isSignedIn());
        EXPECT_FALSE(Dispather::hasCallback("isSignIn")) << "cleared at the first signed-in reply";
        EXPECT_EQ(centre->getChips(), c.applied ? 777 : 10000);
        EXPECT_EQ(messages(),
                  c.applied ? std::vector<std::string>{"Sync success!"} : std::vector<std::string>{});
    }
}

TEST_F(LobbyTest, ALaterSignInStillReachesTheLobby) {
    host->answer("isSignIn", status(1));
    open();
    EXPECT_FALSE(centre->isSignedIn());
    EXPECT_TRUE(logs->contains("gamecenter status changed: not signed in"));
    // A signed-out reply leaves the handler registered, which lets the later status 0 through and
    // starts one readGameData.
    EXPECT_TRUE(Dispather::hasCallback("isSignIn"));
    host->clearAnswers();
    host->send("isSignIn", status(0));
    harness.stepFrames(2);
    EXPECT_TRUE(centre->isSignedIn());
    EXPECT_EQ(host->count("readGameData"), 1u);
}

TEST_F(LobbyTest, NothingTheHostSendsLaterReachesAReplacedLobby) {
    Lobby* lobby = openSettled();
    // Both requests are made while the lobby exists and have no answer yet when its scene is
    // replaced.
    tapNode(lobby->getVideoButton());
    tapNode(lobby->getFacebookButton());
    harness.runScene(stage::Scene::create());
    harness.advanceSeconds(1);
    ASSERT_EQ(harness.findByType<Lobby>(), nullptr);

    host->send("isSignIn", status(0));
    host->send("fbInvite", status(0));
    host->send("showCBVideo", status(0));
    Json::Value params;
    params["reward"] = "400";
    host->send("onTJReward", params);
    harness.advanceSeconds(4);
    EXPECT_EQ(centre->getChips(), 10000 + 10000 + 3000 + 400) << "the rewards are still paid";
    EXPECT_FALSE(centre->isSignedIn()) << "the sign-in handler of a lobby that is gone does nothing";
}

TEST_F(LobbyTest, BackKeyOpensOneQuitDialogThatSignsOutAndEnds) {
    Lobby* lobby = openSettled();
    harness.tapBack();
    // The second press comes while the first dialog is open or opening; it must not add another
    // one.
    harness.tapBack();
    harness.advanceSeconds(1);
    std::vector<GameQuitDialog*> dialogs = harness.findAllByType<GameQuitDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(lobby->getChildByTag(Lobby::kQuitTag), dialogs[0]);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), Lobby::kDialogZ);
    tapNode(dialogs[0]->getQuitButton());
    EXPECT_EQ(host->count("signOut"), 1u);
    EXPECT_TRUE(harness.director()->isEnding());
}

TEST_F(LobbyTest, ButtonsOpenTheirDialogsOverTheLobby) {
    struct Case {
        const char* what;
        // Functions rather than nodes, because each row opens its own lobby and the buttons exist
        // only after that.
        std::function<const stage::Node*(Lobby*)> button;
        std::function<bool(const stage::testing::Harness&)> opened;
    };
    const Case cases[] = {
        {"options", [](Lobby* l) { return l->getTitle()->getOptButton(); },
         [](const stage::testing::Harness& h) { return h.findByType<OptionDialog>() != nullptr; }},
        {"coins", [](Lobby* l) { return l->getTitle()->getBuyCoinsButton(); },
         [](const stage::testing::Harness& h) {
             // Both buy buttons open the same dialog class, so the open tab is what tells the two
             // rows apart.
             auto* store = h.findByType<StoreDialog>();
             return store && store->isCoinsTabOpen();
         }},
        {"gems", [](Lobby* l) { return l->getTitle()->getBuyGemsButton(); },
         [](const stage::testing::Harness& h) {
             auto* store = h.findByType<StoreDialog>();
             return store && !store->isCoinsTabOpen();
         }},
        {"pay table", [](Lobby* l) { return l->getPaytableButton(); },
         [](const stage::testing::Harness& h) { return h.findByType<SBPaytableDialog>() != nullptr; }},
        {"special sale",
         [](Lobby* l) { return static_cast<SpecialSaleTip*>(l->getSpecialSaleTip())->getBar(); },
         [](const stage::testing::Harness& h) { return h.findByType<SpecialSaleDialog>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio->clearRecords();
        Lobby* lobby = openSettled();
        tapNode(c.button(lobby));
        harness.stepFrames(2);
        EXPECT_TRUE(c.opened(harness));
        EXPECT_EQ(effectCount("sfx/button"), 1u);
    }
}

TEST_F(LobbyTest, SpecialSaleTipStaysAwayOnceTheSaleIsBought) {
    EXPECT_TRUE(openSettled()->getSpecialSaleTip()->isVisible());
    // Set between two openings: the first lobby shows the tip, the one opened after the purchase
    // flag does not.
    stage::UserDefault::getInstance()->setBoolForKey("com.tenmoor.brimvale.ss001", true);
    EXPECT_FALSE(openSettled()->getSpecialSaleTip()->isVisible());
}

TEST_F(LobbyTest, LeaderboardAndMoreAppsAskTheHost) {
    host->answer("showCBMore", status(1));
    host->answer("showTJWall", status(1));
    Lobby* lobby = openSettled();
    // SetUp leaves the player signed out, so the first tap asks for a sign-in; after
    // setSignedIn(true) the same button shows the leaderboards.
    tapNode(lobby->getLeaderboardButton());
    EXPECT_EQ(host->count("signIn"), 1u);
    centre->setSignedIn(true);
    tapNode(lobby->getLeaderboardButton());
    EXPECT_EQ(host->count("showLeaderboards"), 1u);
    // Both scripted answers refuse, so the request passes from showCBMore to showTJWall and ends
    // in the message.
    tapNode(lobby->getMoreAppsButton());
    harness.stepFrames(3);
    EXPECT_EQ(host->count("showTJWall"), 1u);
    EXPECT_EQ(messages().back(), "No more apps currently.\nPlease wait for a moment.");
    EXPECT_EQ(effectCount("sfx/button"), 3u);
}

}  // namespace
