// The chest box and the leaderboard crown in both lobby worlds.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldFixture.h"
#include "dialogs/king/KingBadge.h"
#include "dialogs/king/KingDialog.h"
#include "games/chest/CGame.h"
#include "games/chest/LChestBox.h"
#include "lobby/LoadingLobby.h"
#include "lobby/Lobby1.h"
#include "lobby/Lobby2.h"
#include "stage/sprites/Sprite.h"

namespace {

class LobbyChestCrownTest : public WorldFixture {
  protected:
    // Takes the first child of the chest place without checking that there is one, so the place
    // must already be filled. A first child of another type gives null.
    LChestBox* chestOf(Lobby* lobby) {
        return dynamic_cast<LChestBox*>(lobby->getChestPlace()->getChildren().front());
    }
    // What the host says of the top player, with an avatar from the pack.
    void hostNamesTopPlayer(const std::string& id) {
        const std::string avatar =
            stage::FileUtils::getInstance().fullPathForFilename("avatar_top_player.png");
        // A fatal failure leaves this helper but not the test that called it: no reply is sent and
        // the caller goes on.
        ASSERT_FALSE(avatar.empty());
        Json::Value reply;
        Json::Value entry;
        entry["score"] = "100";
        entry["player"]["alias"] = "Someone";
        entry["player"]["avatarurl"] = "file://" + avatar;
        entry["player"]["playerid"] = id;
        reply["scores"].append(entry);
        // Sent from a second thread and joined at once, so send() has returned before the test
        // steps its next frame.
        std::thread([this, reply] { host->send("topScores", reply); }).join();
    }
};

TEST_F(LobbyChestCrownTest, TheChestOfEitherWorldOpensTheChestGameThatLeadsBackToThatWorld) {
    for (int world : {1, 2}) {
        // Lobby1* and Lobby2* do not convert to each other; the cast on one branch lets the other
        // convert to Lobby*.
        Lobby* lobby = world == 1 ? static_cast<Lobby*>(openWorld<Lobby1>(1)) : openWorld<Lobby2>(2);
        ASSERT_NE(lobby, nullptr) << world;
        tapNode(chestOf(lobby)->getChest());
        EXPECT_TRUE(logs->contains("on tap chest"));
        ASSERT_TRUE(stepUntil([this] { return harness.findByType<CGame>() != nullptr; })) << world;
        CGame* game = harness.findByType<CGame>();
        EXPECT_EQ(game->getLobby(), world);
        harness.advanceSeconds(1.0f);
        harness.tapBack();
        // The back key must lead to a loading scene that carries the same world number the game
        // was given.
        ASSERT_TRUE(stepUntil([this] { return harness.findByType<LoadingLobby>() != nullptr; }));
        EXPECT_EQ(harness.findByType<LoadingLobby>()->getLobby(), world);
        // World 2's own art comes in its package, which this test does not install.
        if (world == 1) {
            EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        }
    }
}

// The lobby names nothing of the chest game: without its registration the place stays empty.
TEST_F(LobbyChestCrownTest, WithoutTheChestGamesEntryTheLobbyShowsNoChest) {
    // Takes back the registration made in SetUp, which has to happen before openWorld builds the
    // lobby.
    LobbyRoutes::setChestBox({});
    Lobby* lobby = openWorld<Lobby1>(1);
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->getChestPlace(), nullptr);
    EXPECT_EQ(lobby->getChestPlace()->getChildrenCount(), 0u);
    EXPECT_EQ(harness.findByType<LChestBox>(), nullptr);
}

TEST_F(LobbyChestCrownTest, TheCrownOfTheTopPlayerShowsOverTheLobby) {
    Lobby* lobby = openWorld<Lobby1>(1);
    ASSERT_NE(lobby, nullptr);
    hostNamesTopPlayer("top-1");
    // Waits for the avatar as well as the badge, and looks the badge up anew on each check because
    // it may not exist yet.
    ASSERT_TRUE(stepUntil([this] {
        KingBadge* badge = harness.findByType<KingBadge>();
        return badge && badge->isAvatarShown();
    }));
    harness.advanceSeconds(1.0f);
    KingBadge* badge = harness.findByType<KingBadge>();
    EXPECT_NEAR(badge->getScale(), 1.0f, 0.01f);
    EXPECT_TRUE(std::filesystem::exists(root / "avatars" / "top-1.png"));
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(LobbyChestCrownTest, ACrownReplyAfterTheLobbyIsGoneReachesNothing) {
    openWorld<Lobby1>(1);
    harness.runScene(stage::Scene::create());
    harness.stepFrames(2);
    hostNamesTopPlayer("top-1");
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(harness.findByType<KingBadge>(), nullptr);
    // The avatar file is checked too, so a late reply that stored the picture without showing a
    // badge would also fail.
    EXPECT_FALSE(std::filesystem::exists(root / "avatars" / "top-1.png"));
}

}  // namespace
