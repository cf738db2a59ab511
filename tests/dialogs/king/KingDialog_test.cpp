/*
 * Follows the king dialog from its question to the host until its badge flies away. The dialog
 * asks for the top player, the test answers in the host's place with replyTop, and an acceptable
 * reply creates a badge whose manager fetches the avatar. The badge stays at scale 0 until the
 * picture is there, then grows, waits and leaves together with the dialog. Other tests break this
 * chain at one point, by a bad reply, a failed fetch or an early removal, and check that nothing
 * further happens.
 */
#include "dialogs/king/KingDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "KingFixture.h"
#include "dialogs/king/AvatarManager.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/ClippingNode.h"

namespace {

class KingDialogTest : public KingFixture {
  protected:
    // A dialog whose badge has its avatar.
    KingDialog* shown(const std::string& alias = "Top") {
        KingDialog* dialog = openDialog();
        replyTop(topPlayer("p1", server.url("/a.png"), alias));
        // The badge does not exist before the reply, so the null test has to come first.
        EXPECT_TRUE(
            pumpUntil([dialog] { return dialog->getBadge() && dialog->getBadge()->isAvatarShown(); }));
        return dialog;
    }
};

TEST_F(KingDialogTest, AsksTheHostForTheTopExperiencePlayer) {
    openDialog();
    ASSERT_EQ(host->count("topScores"), 1u);
    const Json::Value params = host->sent("topScores").back().params;
    EXPECT_EQ(params["leaderboard"].asString(), "lb002");
    EXPECT_EQ(params["number"].asInt(), 1);
}

TEST_F(KingDialogTest, AnEmptyReplyShowsNoBadgeAndFetchesNothing) {
    KingDialog* dialog = openDialog();
    // Three replies without a usable player go to the same dialog: an empty list, no list, and a
    // player without an avatar address. The avatar folder must not even be created.
    Json::Value empty;
    empty["scores"] = Json::Value(Json::arrayValue);
    replyTop(empty);
    replyTop(Json::Value());        // no "scores" at all
    replyTop(topPlayer("p1", ""));  // no avatar address
    harness.advanceSeconds(1.0f);
    EXPECT_EQ(dialog->getBadge(), nullptr);
    EXPECT_EQ(harness.findByType<KingBadge>(), nullptr);
    EXPECT_EQ(server.requests("/a.png"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(KingDialogTest, UnsafeIdsAreRefusedWithoutARequestOrAFile) {
    const std::string ids[] = {"../../game", "a/b", "..", "x.png", std::string(65, 'a'), "", "id\n2"};
    for (const std::string& id : ids) {
        // Cleared for each id, so that a refusal logged for an earlier one cannot satisfy the
        // check.
        logs->clear();
        KingDialog* dialog = openDialog();
        replyTop(topPlayer(id, server.url("/a.png")));
        harness.advanceSeconds(0.2f);
        EXPECT_EQ(dialog->getBadge(), nullptr) << id;
        EXPECT_TRUE(logs->contains("top player id refused")) << id;
        dialog->removeFromParent();
    }
    EXPECT_EQ(server.requests("/a.png"), 0);
    // The defaults and the files whose names begin with game.db are written anyway; anything else
    // would come from a refused id.
    for (const std::string& file : filesWritten())
        EXPECT_TRUE(file == "UserDefault.xml" || file.rfind("game.db", 0) == 0) << "written: " << file;
}

TEST_F(KingDialogTest, AGameKeyAsPlayerIdLeavesThatKeyAlone) {
    defaults()->setStringForKey("httpsrv", "https://packages.example/");
    KingDialog* dialog = openDialog();
    replyTop(topPlayer("httpsrv", server.url("/a.png")));
    // Waiting for the avatar ensures that the cache entry has been written before the game's own
    // value is compared. Both must then exist side by side.
    ASSERT_TRUE(pumpUntil([dialog] { return dialog->getBadge() && dialog->getBadge()->isAvatarShown(); }));
    EXPECT_EQ(defaults()->getStringForKey("httpsrv", ""), "https://packages.example/");
    EXPECT_NE(cacheEntry("httpsrv"), "");
}

TEST_F(KingDialogTest, ALongNameIsCutWithDots) {
    KingDialog* dialog = shown("Thirteen char");
    EXPECT_EQ(dialog->getBadge()->getNameLabel()->getString(), "Thirteen cha...");
}

TEST_F(KingDialogTest, GrowsOnceTheAvatarIsShownStaysFifteenSecondsThenFliesToTheCorner) {
    KingDialog* dialog = openDialog();
    replyTop(topPlayer("p1", server.url("/a.png")));
    KingBadge* badge = nullptr;
    // The condition also stores the badge, which is needed as soon as it exists in order to see it
    // before it grows.
    ASSERT_TRUE(pumpUntil([&] { return (badge = dialog->getBadge()) != nullptr; }));
    EXPECT_EQ(badge->getPosition(), stage::Vec2(221.5f, kFIXED_HEIGHT - 450));
    EXPECT_FLOAT_EQ(badge->getScale(), 0.0f) << "invisible until the avatar is there";
    ASSERT_TRUE(pumpUntil([&] { return badge->isAvatarShown(); }));
    EXPECT_FALSE(badge->getPlaceholder()->isVisible());
    ASSERT_EQ(badge->getAvatarHolder()->getChildren().size(), 1u);
    auto* clip = dynamic_cast<stage::ClippingNode*>(badge->getAvatarHolder()->getChildren().front());
    ASSERT_NE(clip, nullptr);
    // The 40 x 30 picture covers the placeholder: scaled by the larger ratio.
    const stage::Size place = badge->getPlaceholder()->getContentSize();
    const stage::Node* avatar = clip->getChildren().front();
    // The larger ratio fills the place in both directions and the clipping node cuts off the rest.
    // For a place of 60 x 60 the ratios would be 1.5 and 2; taking 2 gives 80 x 60, while 1.5
    // would leave a gap at 45 high.
    EXPECT_FLOAT_EQ(avatar->getScale(), std::max(place.width / avatar->getContentSize().width,
                                                 place.height / avatar->getContentSize().height));

    harness.stepFrames(1);  // actions take their first step in the frame after they start
    // The samples follow the growth: full size at 0.6 s, 1.05 at 0.66 s, 0.95 at 0.72 s, then back
    // to 1. The steps add up, so changing one shifts all the later checks.
    harness.advanceSeconds(0.6f);
    EXPECT_NEAR(badge->getScale(), 1.0f, 0.02f);
    harness.advanceSeconds(0.06f);
    EXPECT_NEAR(badge->getScale(), 1.05f, 0.02f);
    harness.advanceSeconds(0.06f);
    EXPECT_NEAR(badge->getScale(), 0.95f, 0.02f);
    harness.advanceSeconds(0.06f + 14.9f);
    EXPECT_NEAR(badge->getScale(), 1.0f, 0.001f);
    EXPECT_EQ(badge->getPosition(), stage::Vec2(221.5f, kFIXED_HEIGHT - 450)) << "still in place at 15.7 s";
    // The samples so far reach 15.68 s. The flight must be well under way at 16.18 s and over by
    // 16.43 s, which leaves little room for changes in its timing.
    harness.advanceSeconds(0.5f);
    EXPECT_LT(badge->getScale(), 0.5f) << "flying";
    harness.advanceSeconds(0.25f);
    EXPECT_EQ(harness.findByType<KingDialog>(), nullptr) << "gone after its flight";
}

TEST_F(KingDialogTest, TheDismissFlightEndsAtTheTopLeftCornerAtATenth) {
    KingDialog* dialog = shown();
    KingBadge* badge = dialog->getBadge();
    // The dialog removes itself at the end of the flight, and its parent is still read after that.
    dialog->retain();
    dialog->dismiss();
    harness.stepFrames(1);
    // Stops just short of the end, while the badge can still be measured; the tolerances allow for
    // the last bit of the way.
    harness.advanceSeconds(0.59f);
    EXPECT_NEAR(badge->getPositionX(), 64.5f, 2.0f);
    EXPECT_NEAR(badge->getPositionY(), kFIXED_HEIGHT - 39 + Util::offsetY(), 2.0f);
    EXPECT_NEAR(badge->getScale(), 0.1f, 0.02f);
    harness.advanceSeconds(0.1f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(KingDialogTest, TheCrownOpensTheLeaderboardsWhenSignedInElseAsksForASignIn) {
    KingBadge* badge = shown()->getBadge();
    // Lets the growth finish, so that the frame is at full size and at rest when tapped.
    harness.advanceSeconds(1.0f);
    const std::pair<bool, const char*> cases[] = {{true, "showLeaderboards"}, {false, "signIn"}};
    for (const auto& [signedIn, message] : cases) {
        centre->setSignedIn(signedIn);
        // Messages and sounds are cleared on each pass, so that exactly one of each must come from
        // this tap.
        host->clear();
        audio->clearRecords();
        tapOn(badge->getAvatarFrame());
        ASSERT_EQ(host->sent().size(), 1u) << message;
        EXPECT_EQ(host->sent().back().name, message);
        EXPECT_FALSE(host->sent().back().hasParams) << "null parameters";
        EXPECT_EQ(sounds("sfx/button"), 1);
    }
    centre->setSignedIn(false);
}

TEST_F(KingDialogTest, ABadgeRemovedBeforeItsReplyCancelsTheRequest) {
    KingDialog* dialog = openDialog();
    replyTop(topPlayer("p1", server.url("/slow")));
    ASSERT_NE(dialog->getBadge(), nullptr);
    ASSERT_TRUE(dialog->getBadge()->getManager()->isFetching());
    // Waits until the request has reached the server, so that the removal interrupts a fetch in
    // progress and not one still to be sent.
    ASSERT_TRUE(server.gate.waitEntered());
    dialog->removeFromParent();
    harness.stepFrames(2);  // the dialog, its badge and the manager are freed
    // The server answers only now, after the manager has been freed.
    server.serve("/slow", png);
    server.gate.open();
    // The condition never holds, so this pumps for the full half second and its result is of no
    // interest.
    pumpUntil([] { return false; }, std::chrono::milliseconds(500));  // time for a reply to come back
    // A cancelled request must report neither success nor failure, since either would mean that
    // its handler still ran.
    EXPECT_FALSE(logs->contains("httprequest success"));
    EXPECT_FALSE(logs->contains("httpresponse fail"));
    EXPECT_EQ(cacheEntry("p1"), "");
}

TEST_F(KingDialogTest, AReplyAfterTheDialogIsGoneReachesNothing) {
    openDialog()->removeFromParent();
    // Two frames let the dialog be freed before the answer to its question arrives.
    harness.stepFrames(2);
    replyTop(topPlayer("p1", server.url("/a.png")));
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(harness.findByType<KingBadge>(), nullptr);
    EXPECT_EQ(server.requests("/a.png"), 0);
}

TEST_F(KingDialogTest, AFailedFetchLeavesTheBadgeInvisible) {
    server.fail("/a.png", 404);
    KingDialog* dialog = openDialog();
    replyTop(topPlayer("p1", server.url("/a.png")));
    ASSERT_TRUE(logged("httpresponse fail, code:404"));
    // Longer than the growth and the stay together, so a badge that started its timed sequence
    // without a picture would have shown itself or left by now.
    harness.advanceSeconds(16.0f);
    ASSERT_NE(dialog->getBadge(), nullptr);
    EXPECT_FLOAT_EQ(dialog->getBadge()->getScale(), 0.0f);
    EXPECT_FALSE(dialog->getBadge()->isAvatarShown());
}

}  // namespace
