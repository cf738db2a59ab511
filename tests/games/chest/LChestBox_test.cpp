/*
 * Puts the lobby's chest box on a bare scene and steps time to watch its idle shake and coin
 * spurt. It then taps the box to follow the callback, up to opening the chest game through the
 * routes.
 */
#include "games/chest/LChestBox.h"

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "games/chest/CGame.h"
#include "games/chest/ChestRoutes.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

namespace {

class LChestBoxTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // With the frame cache emptied, the box cannot lean on a sheet that something else loaded
        // before it.
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        box = LChestBox::create();
        // The design measures y from the top, the stage from the bottom, hence the subtraction.
        box->setPosition(1383.5f, kFIXED_HEIGHT - 1182.5f);
        scene->addChild(box);
    }
    LChestBox* box = nullptr;
};

TEST_F(LChestBoxTest, ShakesAndSpurtsCoinsEveryThreeSeconds) {
    ASSERT_NE(box->getCoins(), nullptr);
    const stage::Vec2 rest = box->getChest()->getPosition();
    EXPECT_EQ(rest, stage::Vec2(box->getContentSize().width / 2 + 5, box->getContentSize().height / 2));
    // The checks fall 2.9, 3.2, 4.2 and 7.2 s into the test: just before the first shake, during
    // it, after it and during the next.
    harness.advanceSeconds(2.9f);
    EXPECT_FALSE(box->getCoins()->isActive());
    EXPECT_EQ(box->getChest()->getPosition(), rest);
    harness.advanceSeconds(0.3f);
    EXPECT_TRUE(box->getCoins()->isActive());
    EXPECT_NE(box->getChest()->getPosition(), rest) << "shaking";
    harness.advanceSeconds(1.0f);
    EXPECT_EQ(box->getChest()->getPosition(), rest) << "back at rest after the shake";
    harness.advanceSeconds(3.0f);
    EXPECT_NE(box->getChest()->getPosition(), rest) << "again 3 s later";
}

TEST_F(LChestBoxTest, TapsReachTheCallbackOnlyOnceOneIsSet) {
    int taps = 0;
    // This tap must neither crash nor be kept for the callback set next, so the count ends at 1.
    tapOn(box->getChest());
    box->setChestBoxMenuCallback([&taps](stage::Ref*) { ++taps; });
    tapOn(box->getChest());
    EXPECT_EQ(taps, 1);
}

TEST_F(LChestBoxTest, TheLobbyChestOpensTheChestGameThatReturnsToThatLobby) {
    box->setChestBoxMenuCallback([](stage::Ref*) { ChestRoutes::openChestGame(2); });
    tapOn(box->getChest());
    EXPECT_TRUE(logs->contains("on tap chest"));
    // The game is looked for only after the scene change has had time to run.
    harness.advanceSeconds(0.6f);
    CGame* game = harness.findByType<CGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLobby(), 2);
    EXPECT_EQ(game->getParent()->getPosition(), stage::Vec2(Util::offsetX(), Util::offsetY()));
}

}  // namespace
