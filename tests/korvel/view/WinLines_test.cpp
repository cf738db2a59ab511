/*
 * Presents wins on a landed machine and checks what the two win layers put on screen. One layer
 * joins cell centres with segments and uncovers them from the left; the other hides the paying
 * symbols and puts turning copies in their place. The helpers build the input by hand, so a test
 * chooses the rows and paying reels itself instead of relying on a spin's result. Both layers hold
 * one presentation at a time, so displaying again replaces the old one and clearing brings the
 * reels back. A recording renderer stands in where the clipping of a whole frame matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/view/LookslineRollDown.h"
#include "korvel/view/PaylineRollDown.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "korvel/view/SymbolView.h"
#include "stage/actions/OrbitCamera.h"
#include "stage/labels/FontCache.h"
#include "stage/labels/Label.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Director.h"
#include "stage/testing/RenderFixtures.h"
#include "stage/ui/DrawNode.h"
#include "tests/korvel/view/MachineFixture.h"
#include "tests/support/TempDir.h"

namespace machine_view_test {
namespace {

// Takes one row index per reel, from the left, with row 0 at the top: {0, 1} runs from the top
// cell of the first reel to the second cell of the next.
korvel::wwPayline line(const std::vector<int>& rows) {
    korvel::wwPayline l;
    l.indexs = rows;
    l.color = {200, 10, 10};
    return l;
}

// The payline gives the row on each reel and the lookline flags with 1 the reels whose cell pays.
// Rows {1, 1, 1, 1, 1} with flags {1, 1, 1, 1, 0} pay on row 1 of the first four reels.
korvel::outcome run(const std::vector<int>& payline, const std::vector<int>& lookline) {
    korvel::outcome o;
    o.is_win = true;
    o.payline = payline;
    o.lookline = lookline;
    return o;
}

class PaylineTest : public MachineTest {
  protected:
    // Prepares the layer from machine 1's record before it joins the scene, so the numbers
    // expected below are that machine's geometry.
    PaylineRollDown* makePayline() {
        PaylineRollDown* layer = PaylineRollDown::create();
        layer->prepare(gameRecord(1));
        scene->addChild(layer);
        return layer;
    }
};

TEST_F(PaylineTest, CellCentresFollowTheReels) {
    PaylineRollDown* layer = makePayline();
    ASSERT_EQ(layer->cell_centers.size(), 5u);
    // A reel is 270 wide and starts 275 after its neighbour; four rows share 1050, so a row is
    // 262.5 high and its centre lies 131.25 from its edge. Row 0 is at y 1058.75 and row 3 at
    // 271.25, because y grows upwards. The last reel's centre is at 409 + 1100 = 1509.
    EXPECT_FLOAT_EQ(layer->cell_centers[0][0].x, 274.f + 135.f);
    EXPECT_FLOAT_EQ(layer->cell_centers[0][0].y, 140.f + 1050.f - 131.25f);
    EXPECT_FLOAT_EQ(layer->cell_centers[4][3].x, 274.f + 135.f + 4 * 275.f);
    EXPECT_FLOAT_EQ(layer->cell_centers[4][3].y, 140.f + 131.25f);
}

TEST_F(PaylineTest, LineIsOneSegmentPerNeighbourPairAndReplacesThePreviousOne) {
    PaylineRollDown* layer = makePayline();
    // Two cells make exactly one segment. Its triangle count serves as the unit below, so the test
    // does not depend on how many triangles a segment takes.
    layer->display(line({0, 1}));
    size_t oneSegment = layer->draw_node->getTriangleCount();
    ASSERT_GT(oneSegment, 0u);
    // Five cells have four neighbour pairs. Had the first line stayed, the count would be five
    // units instead of four.
    layer->display(line({0, 1, 2, 1, 0}));
    EXPECT_EQ(layer->draw_node->getTriangleCount(), 4 * oneSegment) << "the previous line is gone";
    EXPECT_TRUE(logs->contains(">>draw payline:0,1,2,1,0"));
    layer->display(line({}));
    EXPECT_EQ(layer->draw_node->getTriangleCount(), 4 * oneSegment) << "an empty line changes nothing";
}

TEST_F(PaylineTest, DrawingIsWipedInFromTheLeft) {
    PaylineRollDown* layer = makePayline();
    layer->display(line({3, 3, 3, 3, 3}));
    // Displaying a line starts the reveal at no width but full height, so the segments exist at
    // once and only the clipping hides them.
    EXPECT_FLOAT_EQ(layer->reveal.width, 0.f);
    EXPECT_FLOAT_EQ(layer->reveal.height, 1280.f);
    harness.stepFrames(3);
    // The reveal grows by 48 a frame: 3 x 48 = 144. The full 1920 takes 40 frames, so the 60
    // further frames below run past the end and show that the width stops there.
    EXPECT_FLOAT_EQ(layer->reveal.width, 144.f);
    harness.stepFrames(60);
    EXPECT_FLOAT_EQ(layer->reveal.width, 1920.f) << "up to the design width";
    // Clearing has to close the reveal as well as drop the triangles; otherwise the next line
    // would start partly uncovered.
    layer->clear();
    EXPECT_EQ(layer->draw_node->getTriangleCount(), 0u);
    EXPECT_FLOAT_EQ(layer->reveal.width, 0.f);
}

// Remembers the scissor rectangles of a frame.
class ScissorRecorder : public stage::Renderer {
  public:
    // Emptied at the start of a frame, so after stepping the list holds the last frame's
    // rectangles only, in the order they were pushed.
    void beginFrame(const stage::Color4B&) override { pushed.clear(); }
    void endFrame() override {}
    void pushScissor(const stage::Rect& rect) override {
        pushed.push_back(rect);
        ++depth;
    }
    void popScissor() override { --depth; }
    std::vector<stage::Rect> pushed;
    // Not reset between frames, so a push without its pop in one frame still shows in the value
    // read at the end.
    int depth = 0;
};

TEST_F(MachineTest, ReelsClipToTheirRectangleOnScreenAndTheLineToItsReveal) {
    // The offset moves the machine by 10 and 20, which tells rectangles computed on screen from
    // ones left in the machine's own coordinates.
    SlotMachineRollDown* view = makeMachine(1, [](korvel::wwMachineConf& conf) {
        conf.offset = {10.f, 20.f};
    });
    ScissorRecorder recorder;
    harness.director()->setRenderer(&recorder);
    // Puts the reveal back to zero after the machine has been built, so the single frame stepped
    // next gives a known width of 48.
    view->payline_view->clear();
    harness.stepFrames(1);
    // The recorder is a local object, so the director must let go of it before the test returns.
    // This comes ahead of the ASSERT below, which can leave the function early.
    harness.director()->setRenderer(nullptr);
    EXPECT_EQ(recorder.depth, 0) << "every scissor is switched off again";
    // Five reels push one rectangle each, and the payline's reveal comes after them as the sixth.
    ASSERT_EQ(recorder.pushed.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        const stage::Rect& r = recorder.pushed[i];
        // The last reel, for example, starts at 274 + 4 x 275 + 10 = 1384.
        EXPECT_FLOAT_EQ(r.origin.x, 274.f + 275.f * i + 10.f);
        EXPECT_FLOAT_EQ(r.origin.y, 140.f + 20.f);
        EXPECT_FLOAT_EQ(r.size.width, 270.f);
        EXPECT_FLOAT_EQ(r.size.height, 1050.f);
    }
    const stage::Rect& reveal = recorder.pushed[5];
    // The reveal starts at the left edge of the screen and does not take on the machine's offset.
    EXPECT_FLOAT_EQ(reveal.origin.x, 0.f);
    EXPECT_FLOAT_EQ(reveal.size.width, 48.f);
    EXPECT_FLOAT_EQ(reveal.size.height, 1280.f);
}

// A BMFont text description with just the four glyphs of WILD, whose ids are character codes. The
// glyphs end at x 49 and y 22, inside the 64 x 32 page, and the page file is looked up under the
// name given here.
const char* kWildFnt =
    "info face=\"Wild\" size=32\n"
    "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"wild_0.png\"\n"
    "char id=87 x=0  y=0 width=14 height=22 xoffset=0 yoffset=4 xadvance=15 page=0 chnl=15\n"
    "char id=73 x=15 y=0 width=6  height=22 xoffset=0 yoffset=4 xadvance=7  page=0 chnl=15\n"
    "char id=76 x=22 y=0 width=12 height=22 xoffset=0 yoffset=4 xadvance=13 page=0 chnl=15\n"
    "char id=68 x=35 y=0 width=14 height=22 xoffset=0 yoffset=4 xadvance=15 page=0 chnl=15\n";

class HighlightTest : public MachineTest {
  protected:
    // Each string lists one reel's symbols from the top row down. The checks are EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    SlotMachineRollDown* landedMachine(int machine, const std::vector<std::string>& reels,
                                       const ConfEdit& edit = {}) {
        SlotMachineRollDown* view = makeMachine(machine, edit);
        EXPECT_EQ(view->spin(debugSpin(reels)), 0);
        EXPECT_TRUE(landed(view));
        view->stopAllActions();  // the tests present the lines themselves
        return view;
    }
    // Looks at direct children only and keeps the order of the copies, so a result can be matched
    // to its copy.
    static std::vector<stage::Node*> labelsOf(const std::vector<korvel::SymbolView*>& copies) {
        std::vector<stage::Node*> labels;
        for (korvel::SymbolView* copy : copies)
            for (stage::Node* child : copy->getChildren())
                if (dynamic_cast<stage::Label*>(child)) labels.push_back(child);
        return labels;
    }
};

TEST_F(HighlightTest, RunOfFourHidesFourSymbolsAndShowsTurningCopiesInTheirPlace) {
    SlotMachineRollDown* view = landedMachine(1, {"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "5,6,7,8"});
    korvel::LookslineView* highlight = view->looksline_view;
    highlight->display(run({1, 1, 1, 1, 1}, {1, 1, 1, 1, 0}));
    ASSERT_EQ(highlight->hidden_nodes.size(), 4u);
    ASSERT_EQ(highlight->copies.size(), 4u);
    // Hidden nodes and copies run in reel order and share an index, so entry i of both belongs to
    // reel i. Row 1 of the dealt "1,2,3,4" is the 2 expected as the code.
    for (size_t i = 0; i < 4; ++i) {
        korvel::SymbolView* hidden = highlight->hidden_nodes[i];
        EXPECT_EQ(hidden, view->reel_views[i]->symbol_nodes[1]);
        EXPECT_FALSE(hidden->isVisible());
        korvel::SymbolView* copy = highlight->copies[i];
        EXPECT_EQ(copy->getParent(), highlight);
        EXPECT_EQ(copy->symbol.code, 2);
        // The hidden symbol's position is relative to its reel, while the copy is a child of the
        // highlight layer. Only world coordinates can be compared with the copy's, and they match
        // as long as that layer is not itself shifted.
        stage::Vec2 world = hidden->getParent()->convertToWorldSpace(hidden->getPosition());
        EXPECT_FLOAT_EQ(copy->getPositionX(), world.x);
        EXPECT_FLOAT_EQ(copy->getPositionY(), world.y);
        EXPECT_EQ(copy->getNumberOfRunningActions(), 1u);
    }
    EXPECT_TRUE(view->reel_views[4]->symbol_nodes[1]->isVisible());
    EXPECT_TRUE(logs->contains(">>0.)draw looksline:1,1,1,1,1"));
    EXPECT_TRUE(logs->contains(">>1.)draw looksline:1,1,1,1,0"));
    harness.advanceSeconds(0.5f);
    EXPECT_LT(highlight->copies[0]->getScaleX(), 0.f) << "half way through the turn it shows its back";

    // Clearing must undo both halves: remove the copies and show the originals again. With the
    // second left out, the reels would keep holes where the win was.
    highlight->clear();
    EXPECT_TRUE(highlight->copies.empty());
    EXPECT_TRUE(highlight->hidden_nodes.empty());
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(view->reel_views[i]->symbol_nodes[1]->isVisible());
    EXPECT_EQ(highlight->getChildrenCount(), 0u);
}

TEST_F(HighlightTest, NextLineReplacesThePreviousHighlights) {
    SlotMachineRollDown* view = landedMachine(1, {"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"});
    korvel::LookslineView* highlight = view->looksline_view;
    highlight->display(run({0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}));
    // Displayed without a clear in between, so the layer has to drop the first five highlights
    // itself; 3 copies remain, not 8.
    highlight->display(run({3, 3, 3, 0, 0}, {1, 1, 1, 0, 0}));
    EXPECT_EQ(highlight->copies.size(), 3u);
    EXPECT_EQ(highlight->getChildrenCount(), 3u);
    // This symbol was hidden by the first line and is no part of the second, so it must have been
    // shown again.
    EXPECT_TRUE(view->reel_views[4]->symbol_nodes[0]->isVisible());
    EXPECT_FALSE(view->reel_views[0]->symbol_nodes[3]->isVisible());
}

TEST_F(HighlightTest, PayingCellUnderATallSymbolHighlightsThatSymbol) {
    // Row 1 pays, yet the symbol standing there is the 2 dealt at row 0, which reaches down over
    // that cell. The highlight must find the node in slot 0 rather than use the row as the index.
    SlotMachineRollDown* view = landedMachine(6, {"2,3,4", "2,3,4", "2,3,4", "1,2,3", "1,2,3"});
    view->looksline_view->display(run({1, 1, 1, 1, 1}, {1, 1, 1, 0, 0}));
    ASSERT_EQ(view->looksline_view->hidden_nodes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->looksline_view->hidden_nodes[i], view->reel_views[i]->symbol_nodes[0]);
        EXPECT_EQ(view->looksline_view->copies[i]->symbol.pc, 2);
    }
}

TEST_F(HighlightTest, WildWithoutFontOnlyTurns) {
    SlotMachineRollDown* view = landedMachine(5, {"10,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"});
    // The test means something only while machine 5 has no wild font configured, so that is
    // checked first.
    ASSERT_TRUE(view->conf.wild_font.empty());
    view->looksline_view->display(run({0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}));
    ASSERT_EQ(view->looksline_view->copies.size(), 5u);
    EXPECT_EQ(view->looksline_view->copies[0]->symbol.type, 2);
    EXPECT_TRUE(labelsOf(view->looksline_view->copies).empty());
}

TEST_F(HighlightTest, WildWithFontCarriesAPulsingLabel) {
    testsupport::TempDir temp{"wildfont", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    stage::fixtures::writeText(dir + "wild.fnt", kWildFnt);
    stage::fixtures::writeSolidPng(dir + "wild_0.png", 64, 32, 0xFFFFFFFF);
    // The font cache is shared by the whole process. Emptying it keeps an entry left by an earlier
    // test from being used instead of the files just written.
    stage::FontCache::getInstance().clear();
    SlotMachineRollDown* view =
        landedMachine(1, {"10,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"},
                      [&](korvel::wwMachineConf& conf) { conf.wild_font = dir + "wild.fnt"; });
    view->looksline_view->display(run({0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}));
    std::vector<stage::Node*> labels = labelsOf(view->looksline_view->copies);
    ASSERT_EQ(labels.size(), 1u) << "only the wild";
    // The static_cast holds because labelsOf collects only nodes that passed a dynamic_cast to
    // Label.
    auto* wild = static_cast<stage::Label*>(labels[0]);
    EXPECT_EQ(wild->getString(), "WILD");
    EXPECT_EQ(wild->getParent(), view->looksline_view->copies[0]);
    EXPECT_FLOAT_EQ(wild->getPositionY(), 35.f);
    EXPECT_FLOAT_EQ(wild->getPositionX(), view->looksline_view->copies[0]->getContentSize().width / 2);
    // After the 1 s turn the letters pulse one after another, 0.2 s each.
    harness.advanceSeconds(1.1f);
    // At 1.1 s the first letter is in the middle of its pulse, which runs from 1.0 to 1.2 s. The
    // next 0.2 s lead to 1.3 s, the middle of the second letter's pulse, when the first is back at
    // its normal size.
    ASSERT_NE(wild->getLetter(0), nullptr);
    EXPECT_GT(wild->getLetter(0)->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(wild->getLetter(1)->getScale(), 1.f);
    harness.advanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(wild->getLetter(0)->getScale(), 1.f);
    EXPECT_GT(wild->getLetter(1)->getScale(), 1.5f);
}

}  // namespace
}  // namespace machine_view_test
