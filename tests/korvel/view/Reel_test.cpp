/*
 * Rolls reels of symbols frame by frame and checks where the symbols stand, when a reel reports
 * its landing and what a symbol shows. The fixture builds a reel from a column of symbols, adds it
 * to the scene and collects landings through the reel's callback. A roll needs its target before
 * it starts, and the target's symbols come in only after stop, so the tests start a roll, step
 * frames, stop and step on until the reel rests. Positions count upwards from the reel's bottom
 * edge at 0 to its top edge at 1050, which makes four cells of 262.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvel/view/ReelRollDown.h"
#include "korvel/view/ReelRollDown1Row.h"
#include "korvel/view/SymbolView.h"
#include "stage/formats/MissingAsset.h"
#include "stage/labels/Label.h"
#include "stage/scene/Director.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/testing/RenderFixtures.h"
#include "stage/ui/DrawNode.h"
#include "tests/korvel/view/MachineFixture.h"
#include "tests/support/TempDir.h"

namespace machine_view_test {
namespace {

korvel::symbol sym(int code, int pc, int type = 1) {
    korvel::symbol s;
    s.code = code;
    s.type = type;
    s.pc = pc;
    return s;
}

// The first symbol of the list ends up at the top of the reel. The capacity is four cells, so a
// list with one double-height symbol needs only two more.
korvel::reel column(const std::vector<korvel::symbol>& symbols, int index = 0) {
    korvel::reel r;
    r.index = index;
    r.capacity = 4;
    for (const korvel::symbol& s : symbols) r.add(s, true);
    return r;
}

class ReelTest : public MachineTest {
  protected:
    // The record is taken by value, so a test can pass one with its own debug settings. Its symbol
    // list is always replaced here, and a test that needs other symbols has to prepare its reel
    // itself.
    ReelRollDown* makeReel(const korvel::reel& first, korvel::wwMachineConf conf = gameRecord(1)) {
        conf.symbols = {sym(1, 1), sym(2, 2), sym(3, 1), sym(12, 1, 3)};
        ReelRollDown* reel = ReelRollDown::create();
        reel->prepare(first, conf, [this](korvel::ReelView* sender) { landedReels.push_back(sender); });
        reel->setPosition(274.f, 140.f);
        scene->addChild(reel);
        return reel;
    }
    // The target has to be set before the spin begins. The reel then rolls with filler symbols
    // until stop is called.
    void startRolling(ReelRollDown* reel, const korvel::reel& target) {
        reel->normalize();
        reel->setTar(target);
        reel->spin();
    }
    std::vector<korvel::ReelView*> landedReels;
};

TEST_F(ReelTest, FirstStackFillsTheReelFromTheTopWithCellSizedSymbols) {
    ReelRollDown* reel = makeReel(column({sym(2, 2), sym(1, 1), sym(3, 1)}));
    ASSERT_EQ(reel->symbol_nodes.size(), 3u);
    EXPECT_FLOAT_EQ(reel->cell(), 262.5f);
    korvel::SymbolView* tall = reel->symbol_nodes[0];
    // This symbol takes two cells, 2 × 262.5 = 525, and the other two one each, so three nodes
    // fill the four rows. The last centre is half a cell above the bottom, 131.25.
    EXPECT_FLOAT_EQ(tall->height(), 525.f);
    EXPECT_FLOAT_EQ(tall->getPositionY(), 1050.f - 262.5f) << "centre 262.5 below the top edge";
    EXPECT_FLOAT_EQ(reel->symbol_nodes[1]->getPositionY(), 1050.f - 525.f - 131.25f);
    EXPECT_FLOAT_EQ(reel->symbol_nodes[2]->getPositionY(), 131.25f);
    for (korvel::SymbolView* node : reel->symbol_nodes) EXPECT_FLOAT_EQ(node->getPositionX(), 135.f);
}

TEST_F(ReelTest, SpeedRisesByOneAndAHalfPerFrameUpTo108ThenDoublesAtOnce) {
    ReelRollDown* reel = makeReel(column({sym(1, 1), sym(1, 1), sym(1, 1), sym(1, 1)}));
    startRolling(reel, column({sym(3, 1), sym(3, 1), sym(3, 1), sym(3, 1)}));
    EXPECT_FLOAT_EQ(reel->max_speed, 108.f);
    // The last node is the lowest one. It is looked up again after the step and not kept, because
    // nodes that roll out are dropped from the list.
    float topBefore = reel->symbol_nodes.back()->getPositionY();
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(reel->speed, 1.5f);
    EXPECT_FLOAT_EQ(reel->symbol_nodes.back()->getPositionY(), topBefore - 1.5f);
    harness.stepFrames(9);
    EXPECT_FLOAT_EQ(reel->speed, 15.f);
    // The top speed is reached after 108 / 1.5 = 72 frames, so after 110 frames in all the limit
    // is in force.
    harness.stepFrames(100);
    EXPECT_FLOAT_EQ(reel->speed, 108.f);
    // Only the visible nodes and the one entering are kept while rolling.
    EXPECT_LE(reel->symbol_nodes.size(), 6u);
    // A node dropped from the list must leave the scene as well, or the children would pile up
    // during a long roll. The check on the top node then shows that no gap opens at the upper
    // edge.
    EXPECT_EQ(reel->getChildrenCount(), reel->symbol_nodes.size());
    EXPECT_GE(reel->symbol_nodes.front()->top(), 1050.f);
    reel->speedMe();
    EXPECT_FLOAT_EQ(reel->speed, 216.f);
    EXPECT_FLOAT_EQ(reel->max_speed, 216.f);
    // One more frame shows that the doubled speed is also the new limit: without that the speed
    // would rise to 217.5 or fall back to 108.
    harness.stepFrames(1);
    EXPECT_FLOAT_EQ(reel->speed, 216.f);
}

TEST_F(ReelTest, StoppingTwiceLandsOnceAndReportsOnce) {
    ReelRollDown* reel = makeReel(column({sym(1, 1), sym(1, 1), sym(1, 1), sym(1, 1)}));
    korvel::reel target = column({sym(2, 2), sym(12, 1, 3), sym(3, 1)});
    startRolling(reel, target);
    harness.stepFrames(30);
    reel->stop();
    // The first stop puts the target's nodes on the reel at once, so a second stop that stacked
    // them again would change this size straight away.
    size_t afterFirst = reel->symbol_nodes.size();
    reel->stop();
    EXPECT_EQ(reel->symbol_nodes.size(), afterFirst) << "the second stop stacks nothing";
    EXPECT_EQ(reel->land_sound, "sfx/stop_sp");
    harness.advanceSeconds(2.f);
    EXPECT_EQ(landedReels.size(), 1u);
    // Only the target is left after landing. The filler symbols that were still on screen when
    // stop was called are gone.
    EXPECT_EQ(codesOf(reel->symbol_nodes), (std::vector<int>{2, 12, 3}));
    EXPECT_NEAR(reel->symbol_nodes[0]->top(), 1050.f, 0.05f);
    EXPECT_NEAR(reel->symbol_nodes[2]->getPositionY(), 131.25f, 0.05f);
    auto plays = audio->recordsOf(stage::AudioRecord::Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "sfx/stop_sp.mp3");
}

TEST_F(ReelTest, LandingOvershootsAndBouncesBackOntoTheTarget) {
    ReelRollDown* reel = makeReel(column({sym(1, 1), sym(1, 1), sym(1, 1), sym(1, 1)}));
    startRolling(reel, column({sym(3, 1), sym(3, 1), sym(3, 1), sym(3, 1)}));
    harness.stepFrames(120);
    reel->stop();
    // After stop the first node is the top symbol of the target. It stays valid while the reel
    // lands, so its position can be followed frame by frame.
    korvel::SymbolView* top = reel->symbol_nodes.front();
    float lowest = top->top();
    for (int i = 0; i < 60; ++i) {
        harness.stepFrames(1);
        lowest = std::min(lowest, top->top());
    }
    // An eighth of a cell is 262.5 / 8 = 32.8, so the top may sink to about 1017.2. The lowest
    // point is sampled once per frame, and the next check makes sure that some dip was seen at
    // all.
    EXPECT_GE(lowest, 1050.f - 262.5f / 8 - 0.05f) << "an eighth of a cell below the top edge at most";
    EXPECT_LT(lowest, 1049.f) << "it overshoots";
    EXPECT_NEAR(top->top(), 1050.f, 0.05f);
}

// A window hands late frames their real length as game time: rolling covers the distance of the
// frames they stand for, and a landing takes the same game time however long the frames are.
TEST_F(ReelTest, FramesOfFortyMillisecondsRollAndLandInTheSameGameTime) {
    struct Run {
        float travelled = 0;
        float landingTime = 0;
    };
    auto roll = [this](double frameLength) {
        // The landing loop below ends as soon as this list has an entry, so a landing left from
        // the run before would end it at once with a time of zero.
        landedReels.clear();
        ReelRollDown* reel = makeReel(column({sym(1, 1), sym(1, 1), sym(1, 1), sym(1, 1)}));
        startRolling(reel, column({sym(3, 1), sym(3, 1), sym(3, 1), sym(3, 1)}));
        Run run;
        float gameTime = 0;
        // The pointer may be kept here because the roll is short: twelve frames of 1/60 s move the
        // node 1.5 × (1 + 2 + ... + 12) = 117, so it is still partly in view.
        korvel::SymbolView* bottom = reel->symbol_nodes.back();
        const float start = bottom->getPositionY();
        // The small margin absorbs rounding in the summed frame times, which could otherwise add a
        // thirteenth frame.
        while (gameTime < 0.2f - 1e-4f) {
            // The length applies to the next frame only, so it is set again before each step.
            harness.director()->setNextFrameDelta(frameLength);
            harness.stepFrames(1);
            gameTime += harness.director()->getFrameDelta();
        }
        run.travelled = start - bottom->getPositionY();
        reel->stop();
        gameTime = 0;
        // The limit of 600 frames ends the test if the reel never lands.
        for (int frame = 0; frame < 600 && landedReels.empty(); ++frame) {
            harness.director()->setNextFrameDelta(frameLength);
            harness.stepFrames(1);
            gameTime += harness.director()->getFrameDelta();
        }
        run.landingTime = gameTime;
        reel->removeFromParent();
        return run;
    };
    const Run fixed = roll(1.0 / 60.0);
    const Run slow = roll(0.04);
    ASSERT_GT(fixed.landingTime, 0.f);
    EXPECT_NEAR(slow.travelled, fixed.travelled, 0.25f * fixed.travelled)
        << "0.2 s of rolling covers about the same ground (speed is reached per frame of 1/60 s)";
    // A landing is noticed only at the end of a frame, so the slow run may differ by up to one
    // frame of 0.04 s.
    EXPECT_NEAR(slow.landingTime, fixed.landingTime, 0.04f + 1e-4f) << "within one slow frame";
}

TEST_F(ReelTest, OneRowReelGrowsItsNewSymbolWhileMovingItIn) {
    korvel::wwMachineConf conf = gameRecord(1);
    conf.symbols = {sym(1, 1), sym(2, 1)};
    conf.rows = 1;
    conf.reel_size = {120.f, 120.f};
    ReelRollDown1Row* reel = ReelRollDown1Row::create();
    reel->prepare(column({sym(1, 1)}), conf,
                  [this](korvel::ReelView* sender) { landedReels.push_back(sender); });
    scene->addChild(reel);
    korvel::reel target;
    target.capacity = 1;
    target.add(sym(2, 1), true);
    startRolling(reel, target);
    harness.stepFrames(20);
    reel->stop();
    ASSERT_FALSE(reel->symbol_nodes.empty());
    korvel::SymbolView* grown = reel->symbol_nodes.front();
    EXPECT_EQ(grown->symbol.code, 2);
    // The new symbol starts at a tenth of its height as soon as stop returns. It is in place after
    // 0.5 s, has full size by 1.05 s, and the landing is reported at 1.5 s, so each step below
    // looks 0.05 s after its mark.
    EXPECT_FLOAT_EQ(grown->getScaleY(), 0.1f);
    EXPECT_FALSE(reel->isScheduled(ReelRollDown::kCheckoutKey));
    harness.advanceSeconds(0.55f);
    EXPECT_NEAR(grown->top(), 120.f, 0.05f) << "in place after half a second";
    EXPECT_LT(grown->getScaleY(), 1.f);
    harness.advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(grown->getScaleY(), 1.f);
    EXPECT_TRUE(landedReels.empty()) << "reported after 1.5 s";
    harness.advanceSeconds(0.5f);
    ASSERT_EQ(landedReels.size(), 1u);
    EXPECT_EQ(codesOf(reel->symbol_nodes), (std::vector<int>{2}));
    EXPECT_TRUE(audio->recordsOf(stage::AudioRecord::Kind::PlayEffect).empty()) << "it lands without a sound";
}

TEST_F(ReelTest, StopWhileIdleIsIgnored) {
    ReelRollDown* reel = makeReel(column({sym(1, 1), sym(1, 1), sym(1, 1), sym(1, 1)}));
    reel->stop();
    harness.advanceSeconds(1.f);
    EXPECT_TRUE(landedReels.empty());
    EXPECT_EQ(reel->symbol_nodes.size(), 4u);
}

TEST_F(ReelTest, MissingArtShowsThePlaceholderAndIsLoggedOnce) {
    // Names already reported are remembered beyond a single test, so they are cleared first. Four
    // symbols then ask for the same picture, and the log must still hold one line.
    stage::MissingAsset::reset();
    ReelRollDown* reel = makeReel(column({sym(1, 1), sym(1, 1), sym(1, 1), sym(1, 1)}));
    EXPECT_TRUE(stage::MissingAsset::wasReported("s1-1.png"));
    EXPECT_EQ(logs->count("s1-1.png"), 1u);
    EXPECT_NE(reel->symbol_nodes[0]->getTexture(), nullptr);
}

TEST_F(ReelTest, SymbolShowsTheFrameNamedForItsCode) {
    testsupport::TempDir temp{"symbolframes", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    ASSERT_TRUE(stage::fixtures::writeSolidPng(dir + "s1.png", 27, 26, 0xFF0000FF));
    stage::SpriteFrame* frame = stage::SpriteFrame::create(dir + "s1.png", stage::Rect(0, 0, 27, 26));
    ASSERT_NE(frame, nullptr);
    // The name is made of the game's number and the symbol's code, here 1 and 4. The cache is
    // shared by all tests, so the frame is removed again at the end.
    stage::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "s1-4.png");
    korvel::SymbolView* node = korvel::SymbolView::create();
    node->setSymbol(sym(4, 1), gameRecord(1));
    EXPECT_TRUE(node->isFrameDisplayed(frame));
    EXPECT_FLOAT_EQ(node->getContentSize().width, 27.f) << "the art keeps its own size";
    EXPECT_FLOAT_EQ(node->height(), 262.5f) << "the reel still counts it one cell high";
    stage::SpriteFrameCache::getInstance()->removeSpriteFrameByName("s1-4.png");
}

TEST_F(ReelTest, DebugModeDrawsBoxesCodesAndBackground) {
    korvel::wwMachineConf conf = gameRecord(1);
    conf.debug = true;
    conf.debug_colors = true;
    conf.debug_codes = true;
    conf.debug_reel_background = true;
    conf.payline_colors[2] = {10, 20, 30};
    ReelRollDown* reel = makeReel(column({sym(2, 2), sym(1, 1), sym(3, 1)}), conf);
    EXPECT_EQ(reel->getChildrenCount(), 4u) << "background and three symbols";
    // The background must be the first child, because the symbols have to be drawn over it.
    EXPECT_NE(dynamic_cast<stage::DrawNode*>(reel->getChildren().front()), nullptr);
    korvel::SymbolView* tall = reel->symbol_nodes[0];
    // With debug drawing the node takes the size of its cells, 270 by 525, and not that of a
    // picture. Its children are the box and then the code's label.
    EXPECT_FLOAT_EQ(tall->getContentSize().height, 525.f);
    EXPECT_FLOAT_EQ(tall->getContentSize().width, 270.f);
    ASSERT_EQ(tall->getChildrenCount(), 2u);
    EXPECT_NE(dynamic_cast<stage::DrawNode*>(tall->getChildren()[0]), nullptr);
    auto* code = dynamic_cast<stage::Label*>(tall->getChildren()[1]);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->getString(), "2");
    tall->normalize();
    EXPECT_EQ(tall->getChildrenCount(), 2u) << "debug decorations stay";
}

TEST_F(ReelTest, SymbolNormalizeUndoesWhatAWinAdded) {
    korvel::SymbolView* node = korvel::SymbolView::create();
    EXPECT_EQ(node->symbol.code, -1);
    EXPECT_EQ(node->symbol.pc, -1);
    node->setSymbol(sym(4, 1), gameRecord(1));
    node->setVisible(false);
    node->setScale(3.f);
    node->addChild(stage::Node::create());
    // Visibility, scale and added children are all put back, so a node can be used again after a
    // win. With debug off nothing is kept, unlike the box and label in the test above.
    node->normalize();
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.f);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace machine_view_test
