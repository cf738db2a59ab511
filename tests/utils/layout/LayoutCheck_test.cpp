/*
 * The tests build small scenes from labels, buttons and pictures with known boxes, run LayoutCheck
 * over them and compare the faults it describes. The helpers place a node by its bottom left
 * corner and give it the stated size, so overlaps can be worked out from the numbers in each test.
 * faults() steps a frame before it runs the check, because touch listeners have to be registered
 * before a sprite counts as a button. Two further tests need no check run: one matches hand-made
 * faults against allowance tables, the other reads the ids given to nodes.
 */
#include "utils/layout/LayoutCheck.h"

#include <string>
#include <vector>

#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/labels/Label.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/ScissorNode.h"
#include "stage/ui/TableView.h"
#include "tests/utils/UtilFixture.h"

// A small widget of the game's own: the owner the check names its parts by.
class Badge : public stage::Node {
  public:
    // The creator's reference goes to autorelease, so a test adds the badge to the scene and does
    // not release it.
    static Badge* create() {
        auto* badge = new Badge();
        badge->init();
        badge->autorelease();
        return badge;
    }
};

namespace {

// The same 1920 x 1280 as the harness in UtilFixture; the two must stay equal for the off-screen
// cases to hold.
const stage::Rect kScreen(0, 0, 1920, 1280);

class LayoutCheckTest : public UtilFixture {
  protected:
    // A label whose box is the given rectangle (anchor at the bottom left).
    stage::Label* label(const std::string& text, const stage::Rect& box, stage::Node* parent = nullptr) {
        stage::Label* l = stage::Label::create();
        l->setString(text);
        place(l, box, parent);
        return l;
    }
    // A sprite that takes touches: a button as the game's touch buttons are.
    stage::Sprite* button(const stage::Rect& box, stage::Node* parent = nullptr) {
        stage::Sprite* s = stage::Sprite::create();
        place(s, box, parent);
        auto* listener = stage::EventListenerTouchOneByOne::create();
        // Returning true claims the touch.
        listener->onTouchBegan = [](stage::Touch*, stage::Event*) { return true; };
        s->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, s);
        return s;
    }
    // With the anchor at (0, 0) the position is the bottom left corner, so the box's origin can be
    // used as it is. The box is in the parent's space; without a parent the node goes straight
    // into the scene.
    void place(stage::Node* node, const stage::Rect& box, stage::Node* parent) {
        node->setAnchorPoint(stage::Vec2(0, 0));
        (parent ? parent : scene)->addChild(node);
        node->setContentSize(box.size);
        node->setPosition(box.origin);
    }
    std::vector<std::string> faults() {
        harness.stepFrames(1);  // listeners added during a frame are registered by now
        std::vector<std::string> out;
        for (const LayoutCheck::Fault& f : LayoutCheck::run(scene, kScreen)) out.push_back(f.describe());
        return out;
    }
};

TEST_F(LayoutCheckTest, ListsOverlapsAndBoxesPartlyOffScreen) {
    struct Case {
        const char* what;
        stage::Rect first, second;
        size_t faults;
        const char* expected;  // in the one fault, when there is one
    };
    // The second box is a button. Touching edges do not count: the first box ends at x 300, where
    // the other begins. In the overlapping case the boxes share x 250 to 300 and y 120 to 150. A
    // box past the right edge ends at 2000 and one past the top at 1300, against 1920 and 1280.
    const Case cases[] = {
        {"apart", {100, 100, 200, 50}, {400, 100, 200, 50}, 0, ""},
        {"touching edges", {100, 100, 200, 50}, {300, 100, 200, 50}, 0, ""},
        {"overlapping", {100, 100, 200, 50}, {250, 120, 200, 50}, 1, "overlap: scene > label \"A\""},
        {"past the right edge",
         {1800, 100, 200, 50},
         {100, 500, 50, 50},
         1,
         "off screen: scene > label \"A\""},
        {"past the top", {100, 1250, 200, 50}, {100, 500, 50, 50}, 1, "off screen"},
        {"wholly off screen: not seen", {2000, 100, 200, 50}, {100, 500, 50, 50}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty scene, or the boxes of the case before would add faults
        // of their own.
        scene->removeAllChildren();
        label("A", c.first);
        button(c.second);
        const std::vector<std::string> found = faults();
        ASSERT_EQ(found.size(), c.faults) << (found.empty() ? "" : found[0]);
        if (c.faults == 1) {
            // A reverse search limited to position 0 finds the text only at the very start, so
            // this asks whether the fault begins with it.
            EXPECT_EQ(found[0].rfind(c.expected, 0), 0u) << found[0];
        }
    }
}

TEST_F(LayoutCheckTest, APartOfAButtonIsNotAClashButTwoPartsOfOneWidgetAre) {
    Badge* badge = Badge::create();
    scene->addChild(badge);
    // On screen the plate covers x 100 to 400 and its caption 120 to 320, as the caption's box is
    // in the plate's space. The sale label starts at 330, so it meets the plate alone.
    stage::Sprite* plate = button({100, 100, 300, 100}, badge);
    label("PLAY", {20, 20, 200, 60}, plate);    // on the button, in its space
    label("SALE", {330, 150, 100, 30}, badge);  // on the plate, clear of its caption
    const std::vector<std::string> found = faults();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Badge > label \"SALE\""), std::string::npos) << found[0];
    EXPECT_EQ(found[0].find("PLAY"), std::string::npos) << "the caption is part of its button";
}

TEST_F(LayoutCheckTest, WhatThePlayerCannotSeeOrReadIsLeftOut) {
    // The other labels would overlap this one from x 150 to 300 if they counted; each is left out
    // for a different reason.
    label("under", {100, 100, 200, 50});
    label("hidden", {150, 100, 200, 50})->setVisible(false);
    label("clear", {150, 100, 200, 50})->setOpacity(0);
    label("   ", {150, 100, 200, 50});
    stage::Node* folded = stage::Node::create();
    folded->setVisible(false);
    scene->addChild(folded);
    label("in a hidden parent", {150, 100, 200, 50}, folded);
    EXPECT_TRUE(faults().empty());
}

TEST_F(LayoutCheckTest, ADimmedScreenHidesWhatWasDrawnBeforeIt) {
    label("machine", {100, 100, 200, 50});
    stage::LayerColor* dim = stage::LayerColor::create(stage::Color4B(0, 0, 0, 160), 1920, 1280);
    scene->addChild(dim);
    // The button covers part of the machine's label, but the dim layer was added between the two
    // and fills the screen, so the label no longer counts.
    button({150, 100, 200, 50});  // the dialog's, over the dim
    EXPECT_TRUE(faults().empty());
    dim->setOpacity(0);  // a transparent layer of the design size hides nothing
    EXPECT_EQ(faults().size(), 1u);
}

TEST_F(LayoutCheckTest, AScrollingViewAndAScissorCutTheirContent) {
    stage::TableView* table = stage::TableView::create(nullptr, stage::Size(1920, 600));
    scene->addChild(table);
    label("card past the edge", {1800, 100, 300, 50}, table);  // scrolls into view: no fault
    // The next card shares y 700 to 750 with this label by its plain box. It lies wholly above the
    // view's height of 600, so nothing of it is left to clash.
    label("fixed", {100, 700, 200, 50});
    label("card under", {100, 650, 200, 100}, table);  // cut at the view's top, 600: clear of "fixed"
    stage::ScissorNode* scissor = stage::ScissorNode::create(stage::Rect(1000, 900, 200, 200));
    scene->addChild(scissor);
    // The scissor leaves x 1000 to 1100 of this label. The one beside it ends at 990, so they
    // clash only if the cut is ignored.
    label("cut", {900, 900, 200, 50}, scissor);
    label("beside", {950, 900, 40, 50});
    // The message is evaluated only when the expectation fails, so the first fault is never read
    // from an empty list.
    EXPECT_TRUE(faults().empty()) << faults()[0];
    label("across", {150, 100, 200, 50});
    label("card", {100, 100, 200, 50}, table);
    EXPECT_EQ(faults().size(), 1u) << "content in view still clashes";
}

TEST_F(LayoutCheckTest, AButtonHungOnAPictureMustFitInIt) {
    stage::Sprite* panel = stage::Sprite::create("panel.png");  // a missing image: a placeholder box
    place(panel, {500, 300, 400, 300}, nullptr);
    // The box ends at exactly 400 x 300, the panel's size, so reaching the edge still counts as
    // fitting.
    button({300, 200, 100, 100}, panel);  // in the panel's top right corner
    EXPECT_TRUE(faults().empty());
    button({-60, -60, 100, 100}, panel);  // 60 beyond the bottom left corner
    const std::vector<std::string> found = faults();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("outside its panel: scene > button", 0), 0u) << found[0];
    EXPECT_NE(found[0].find(" on scene > node panel.png"), std::string::npos) << found[0];
}

TEST(LayoutAllowances, MatchBothNodesInEitherOrderAndOffScreenByOneNode) {
    // The kind is left at its default, which has to be the overlap for these cases to hold.
    LayoutCheck::Fault overlap;
    overlap.first.id = "SpinPanel > button btn_spin.png";
    overlap.second.id = "Bonus1 > label \"$100\"";
    LayoutCheck::Fault off;
    off.kind = LayoutCheck::Fault::Kind::OffScreen;
    off.first.id = "DoubleGame > button frame.png";
    struct Case {
        const char* what;
        std::vector<LayoutCheck::Allowance> table;
        bool overlapAllowed, offAllowed;
    };
    // A rule gives the beginning of an id, so "SpinPanel > button" covers the button whatever its
    // picture. An overlap needs both names matched, in either order; an empty second name makes
    // the rule one for off-screen faults.
    const Case cases[] = {
        {"empty", {}, false, false},
        {"as listed", {{"SpinPanel > button", "Bonus1 > label", "r"}}, true, false},
        {"reversed", {{"Bonus1 > label", "SpinPanel > button", "r"}}, true, false},
        {"one side only", {{"SpinPanel > button", "Title", "r"}}, false, false},
        {"off screen", {{"DoubleGame > button", "", "r"}}, false, true},
        {"an off-screen rule allows no overlap", {{"SpinPanel > button", "", "r"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayoutCheck::allowed(overlap, c.table), c.overlapAllowed);
        EXPECT_EQ(LayoutCheck::allowed(off, c.table), c.offAllowed);
    }
}

TEST_F(LayoutCheckTest, NodesAreNamedByTheirOwnerAndWhatTheyShow) {
    Badge* badge = Badge::create();
    scene->addChild(badge);
    stage::Label* text = label("TOP PLAYER", {0, 0, 10, 10}, badge);
    stage::Sprite* named = button({0, 0, 10, 10}, badge);
    // A name set on the node is what its id shows after the kind.
    named->setName("play1");
    EXPECT_EQ(LayoutCheck::idOf(text), "Badge > label \"TOP PLAYER\"");
    EXPECT_EQ(LayoutCheck::idOf(named), "Badge > button play1");
    EXPECT_EQ(LayoutCheck::idOf(badge), "scene > node Badge");
    // Pictures of text read as labels; other pictures are neither labels nor buttons.
    EXPECT_EQ(LayoutCheck::idOf(stage::Sprite::create("sel_lbl1.png")), "scene > label sel_lbl1.png");
    EXPECT_EQ(LayoutCheck::idOf(stage::Sprite::create("img_store_title.png")),
              "scene > label img_store_title.png");
    // The word "title" inside a file name is not enough to make a label: this background stays a
    // plain node.
    EXPECT_EQ(LayoutCheck::idOf(stage::Sprite::create("img_title_bg.png")), "scene > node img_title_bg.png");
}

}  // namespace
