/*
 * Opens the second world, checks its four panels, its scroller and its music, then follows the
 * back arrow through the loading scene to world 1. It runs as one test because the way back starts
 * from the world just checked.
 */
#include "lobby/Lobby2.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "lobby/LoadingLobby.h"
#include "lobby/Lobby1.h"
#include "lobby/Selector2.h"
#include "stage/sprites/Sprite.h"
#include "utils/comp/LayerPara.h"

namespace {

class Lobby2Test : public WorldFixture {};

TEST_F(Lobby2Test, ShowsFourMachinesToComeAndLeadsBack) {
    Lobby2* lobby = openWorld<Lobby2>(2);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getLobbyNumber(), 2);
    // The same rule as for any scroller: (3400 - 1920) / (1920 + 6500) = 1480 / 8420 = 0.175772,
    // the figure in the log line.
    EXPECT_NEAR(lobby->getScroller()->getBackgroundFactor(), (3400.0f - 1920) / (1920 + 6500), 1e-5);
    EXPECT_TRUE(logs->contains("bg factor:0.175772, sels factor:1.000000"));
    ASSERT_EQ(lobby->getPanels().size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        const Selector2* panel = lobby->getPanels()[i - 1];
        EXPECT_EQ(panel->getGameId(), i);
        EXPECT_EQ(panel->getState(), Selector2::kComingSoon);
        ASSERT_NE(panel->getSoonSign(), nullptr);
        // Panels stand 1500 apart from x 1000, so the fourth is at 5500; y is 1280 - 785 = 495.
        EXPECT_EQ(panel->getPosition(), stage::Vec2(1000 + 1500 * (i - 1), 1280 - 785));
    }
    // The name is matched in part, so the folder and extension do not matter; the track must also
    // be set to loop.
    bool music = false;
    for (const stage::AudioRecord& r : audio->recordsOf(stage::AudioRecord::Kind::PlayMusic))
        music = music || (r.name.find("lobby2") != std::string::npos && r.loop);
    EXPECT_TRUE(music);

    tapNode(lobby->getBackArrow());
    harness.advanceSeconds(0.5f);
    auto* loading = harness.findByType<LoadingLobby>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLobby(), 1);
    ASSERT_TRUE(stepUntil([&] { return harness.findByType<Lobby1>() != nullptr; }))
        << "world 1 needs no download";
    EXPECT_EQ(harness.findByType<Lobby1>()->getLobbyNumber(), 1);
}

}  // namespace
