/*
 * Drives a table view through a simulated stage with touches and frame steps, then compares its
 * cells, offsets and callbacks with worked-out values. One class serves as both data source and
 * delegate and counts what the table asks of it. The fixture loads ten cells into a horizontal
 * table before the scene runs. Its content is 1000 wide in a 300 wide view, so the resting offset
 * lies between 0 and 300 - 1000 = -700. Drags send one move per frame, which gives the table a
 * speed to carry on with after the release.
 */
#include "stage/ui/TableView.h"

#include <gtest/gtest.h>

#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace stage {
namespace {

// Cells 100 wide and 200 high; a view 300 x 200 at the origin.
class Source : public TableViewDataSource, public TableViewDelegate {
  public:
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(100, 200); }
    // A cell from the table's own queue is preferred, and only a null answer leads to a new one.
    // That makes created the number of distinct cells, which is how the reuse test can tell
    // recycling from fresh creation.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(TableView*) override { ++scrolls; }
    ssize_t count = 10;
    int created = 0, scrolls = 0;
    std::vector<ssize_t> touched;
};

class TableViewTest : public ::testing::Test {
  protected:
    testing::Harness harness{Size(400, 400)};
    Scene* scene = Scene::create();
    Source source;
    TableView* table = TableView::create(&source, Size(300, 200));
    void SetUp() override {
        table->setDirection(TableView::Direction::HORIZONTAL);
        table->setDelegate(&source);
        table->reloadData();
        scene->addChild(table);
        harness.runScene(scene);
    }
    // The finger travels in equal steps with a frame after each, at y 100, the middle of the view.
    // For drag(250, 150, 10) the moves are 240, 230 and so on to 150. The last move already
    // reaches toX, so lifting there adds no distance.
    void drag(float fromX, float toX, int steps) {
        harness.touchDown(Vec2(fromX, 100));
        harness.stepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            harness.touchMove(Vec2(fromX + (toX - fromX) * i / steps, 100));
            harness.stepFrames(1);
        }
        harness.touchUp(Vec2(toX, 100));
        harness.stepFrames(1);
    }
};

TEST_F(TableViewTest, OnlyVisibleCellsExistAndAreReused) {
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(1000, 200));
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(2), nullptr);
    // The view spans x 0 to 300, which cells 0 to 2 fill. Cell 3 begins exactly on the edge, so
    // the check uses cell 4, which is clearly outside.
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(100, 0));
    // Offset -500 shows content from 500 to 800, which is cells 5 to 7.
    table->setContentOffset(Vec2(-500, 0));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(6), nullptr);
    EXPECT_LE(source.created, 5);  // cells that scrolled away were dequeued again
}

TEST_F(TableViewTest, DraggingMovesTheContentAndInertiaCarriesOn) {
    drag(250, 150, 10);  // 100 to the left, 10 per frame
    float released = table->getContentOffset().x;
    // The tolerance leaves room for one 10-unit step of the drag, plus rounding.
    EXPECT_NEAR(released, -100, 11);
    EXPECT_TRUE(table->isDecelerating());
    harness.stepFrames(120);
    EXPECT_FALSE(table->isDecelerating());
    float stopped = table->getContentOffset().x;
    EXPECT_LT(stopped, released - 50);  // kept going after the finger left
    EXPECT_GE(stopped, -700);           // and stays within the content
    EXPECT_GT(source.scrolls, 0);
}

TEST_F(TableViewTest, DraggedPastTheStartItBouncesBack) {
    drag(100, 200, 4);  // to the right, beyond offset 0
    harness.stepFrames(2);
    harness.stepFrames(60);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, 0);
    // Starts from the far end, 300 - 1000 = -700, so any further pull to the left is overshoot.
    table->setContentOffset(Vec2(-700, 0));
    drag(200, 100, 4);  // past the far end
    harness.stepFrames(90);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -700);
}

TEST_F(TableViewTest, AnimatedOffsetArrivesAfterItsDurationAndZeroJumps) {
    table->setContentOffsetInDuration(Vec2(-600, 0), 1.0f);
    // The numbers take 60 frames as one second: after 30 the offset is about half of -600, and the
    // tolerance of 20 is two frames' travel. The next 31 frames end one frame past the duration.
    harness.stepFrames(30);
    EXPECT_NEAR(table->getContentOffset().x, -300, 20);
    harness.stepFrames(31);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -600);
    EXPECT_FALSE(table->isAnimating());
    table->setContentOffsetInDuration(Vec2(-100, 0), 0);
    // No frame is stepped before this check, so a zero duration has to set the offset within the
    // call itself.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -100);
}

TEST_F(TableViewTest, ATapWithoutMovingTouchesTheCellUnderTheFinger) {
    // With the offset at 0, x 150 falls in cell 1, which covers 100 to 200.
    harness.tap(Vec2(150, 100));
    ASSERT_EQ(source.touched.size(), 1u);
    EXPECT_EQ(source.touched[0], 1);
    harness.tap(Vec2(350, 100));  // outside the view
    EXPECT_EQ(source.touched.size(), 1u);
}

TEST(TableViewVertical, ScrollsAlongYAndLaysCellsUpwards) {
    testing::Harness harness(Size(400, 400));
    Scene* scene = Scene::create();
    Source source;
    TableView* table = TableView::create(&source, Size(100, 300));
    table->setDirection(TableView::Direction::VERTICAL);
    table->reloadData();  // cells 100 wide, 200 high
    scene->addChild(table);
    harness.runScene(scene);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(100, 2000));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 200));
    // The lowest offset is the view height less the content height: 300 - 10 * 200 = -1700.
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -1700));
    harness.touchDown(Vec2(50, 250));
    harness.stepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        harness.touchMove(Vec2(50, 250 - 10.f * i));
        harness.stepFrames(1);
    }
    // Checked while the finger is still down, so the distance is the drag's alone, without
    // inertia.
    EXPECT_NEAR(table->getContentOffset().y, -100, 11);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, 0);
    harness.touchUp(Vec2(50, 150));
    harness.stepFrames(120);
    EXPECT_LE(table->getContentOffset().y, -100);
}

}  // namespace
}  // namespace stage
