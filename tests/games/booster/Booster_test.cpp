/*
 * Checks the rules for win multipliers and the badge that shows them. A value passes through the
 * same gate whether it comes from a number or from a tapped button: 2, 3, 5 and 10 are kept, and
 * everything else tried here becomes 0, which is off. Cost, multiplier and badge image follow from
 * the kept value. The log sink tells a refused value from a plain 0.
 */
#include "games/Booster.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "data/BoosterRules.h"
#include "stage/base/Integer.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/Harness.h"

namespace {

class BoosterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::Log::addSink(logs);
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedSearchPaths = files.getSearchPaths();
        // Search paths are shared by the whole process, so they are replaced here for the badge
        // images and put back in TearDown.
        files.setSearchPaths({std::string(BOOSTER_ASSET_PACK) + "/sd"});
    }
    void TearDown() override {
        stage::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
        stage::Log::removeSink(logs);
    }

    stage::testing::Harness harness;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
    std::vector<std::string> savedSearchPaths;
};

// What each value means to the badge and to the money: a booster costs as many gems as it multiplies.
TEST_F(BoosterTest, OnlyTheFourMultipliersAreBoosters) {
    // For 5 the kept value, gem cost and win multiplier are all 5. A refused value such as 4 keeps
    // 0, costs nothing and multiplies by 1, so a win stays as it is.
    const struct {
        int value;
        int kept;
        const char* badge;
        int64_t gems;
        int64_t times;
    } cases[] = {
        {0, 0, "", 0, 1},       {2, 2, "X2.png", 2, 2},      {3, 3, "X3.png", 3, 3},
        {5, 5, "X5.png", 5, 5}, {10, 10, "X10.png", 10, 10}, {1, 0, "", 0, 1},
        {4, 0, "", 0, 1},       {-2, 0, "", 0, 1},           {100, 0, "", 0, 1},
        {INT_MIN, 0, "", 0, 1},
    };
    for (const auto& c : cases) {
        logs->clear();
        EXPECT_EQ(BoosterRules::accept(c.value), c.kept) << c.value;
        EXPECT_EQ(Booster::badgeImage(c.value), c.badge) << c.value;
        EXPECT_EQ(BoosterRules::gemCost(c.value), c.gems) << c.value;
        EXPECT_EQ(BoosterRules::winMultiplier(c.value), c.times) << c.value;
        // 0 is kept as 0 and so is not a refusal: switching the booster off logs no complaint.
        const bool refused = c.value != c.kept;
        EXPECT_EQ(logs->contains("boost refused:" + std::to_string(c.value)), refused) << c.value;
    }
}

TEST_F(BoosterTest, SenderCarriesTheValueAsItsIntegerUserObject) {
    stage::Node* button = stage::Node::create();
    button->setUserObject(stage::Integer::create(5));
    EXPECT_EQ(Booster::fromSender(button), 5);
    button->setUserObject(stage::Integer::create(7));
    EXPECT_EQ(Booster::fromSender(button), 0);
    button->setUserObject(stage::Node::create());  // not an integer
    EXPECT_EQ(Booster::fromSender(button), 0);
    button->setUserObject(nullptr);
    EXPECT_EQ(Booster::fromSender(button), 0);
    EXPECT_EQ(Booster::fromSender(nullptr), 0);
    // The four are the 7, the object of another type, the missing object and the null sender. All
    // of them end as 0, yet each one is logged.
    EXPECT_EQ(logs->count("boost refused"), 4u);
}

// The game scene's setBooster on a small scene: a badge that shows the multiplier's image.
TEST_F(BoosterTest, ApplyShowsTheMatchingBadgeOrHidesIt) {
    stage::Scene* scene = stage::Scene::create();
    harness.runScene(scene);
    stage::Sprite* badge = stage::Sprite::create();
    scene->addChild(badge);
    EXPECT_EQ(Booster::apply(10, badge), 10);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(logs->contains("set boost:10"));
    ASSERT_NE(badge->getTexture(), nullptr);
    // The slash in front makes the whole file name match, not just its ending.
    EXPECT_NE(badge->getTexture()->getPath().find("/X10.png"), std::string::npos)
        << badge->getTexture()->getPath();

    EXPECT_EQ(Booster::apply(0, badge), 0);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(logs->contains("set boost:0"));

    // A value from a sender that is no booster switches the booster off.
    Booster::apply(3, badge);
    // The 3 before it has made the badge visible, so hiding is a real change. The log names the
    // value asked for, 4, while the return value is the 0 that was kept.
    EXPECT_EQ(Booster::apply(4, badge), 0);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(logs->contains("set boost:4"));
    EXPECT_TRUE(logs->contains("boost refused:4"));

    EXPECT_EQ(Booster::apply(2, nullptr), 2) << "no badge yet: the value is still kept";
}

}  // namespace
