/*
 * Checks the ownership rules of two-step creation: construct, run an initialiser, then either hand
 * the object to the autorelease pool or release it. The widget counts destructions in a static,
 * and the fixture empties the shared pool and resets that count so the numbers belong to one test.
 */
#include "stage/base/Create.h"

#include <gtest/gtest.h>

#include "stage/base/AutoreleasePool.h"
#include "stage/base/Ref.h"

namespace {

// Its initialiser may hand a reference to an owner before it fails, as a node that registers itself does.
class Widget : public stage::Ref {
  public:
    static Widget* create(bool succeed, Widget** keeper) {
        return stage::makeAutoreleased(new Widget(), [&](Widget* w) { return w->initKept(succeed, keeper); });
    }
    static Widget* createPlain() { return stage::makeAutoreleased(new Widget(), &Widget::init); }
    ~Widget() override { ++destroyed; }
    static int destroyed;

  protected:
    bool init() { return true; }

  private:
    bool initKept(bool succeed, Widget** keeper) {
        if (keeper) {
            // The keeper owns this extra reference and has to release it, even when initialisation
            // then fails.
            retain();
            *keeper = this;
        }
        return succeed;
    }
};
int Widget::destroyed = 0;

class CreateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing comes before the reset, because widgets left in the pool would add to the count
        // as they die.
        pool().clear();
        Widget::destroyed = 0;
    }
    void TearDown() override { pool().clear(); }
    static stage::AutoreleasePool& pool() { return stage::AutoreleasePool::getInstance(); }
};

TEST_F(CreateTest, ASucceedingInitialiserHandsTheOnlyReferenceToThePool) {
    for (Widget* w : {Widget::create(true, nullptr), Widget::createPlain()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getReferenceCount(), 1u);
        EXPECT_TRUE(pool().contains(w));
    }
    // The pool held the sole reference to both widgets, so draining it destroys them.
    pool().clear();
    EXPECT_EQ(Widget::destroyed, 2);
}

TEST_F(CreateTest, AFailingInitialiserReleasesSoReferencesHandedOutStayValid) {
    EXPECT_EQ(Widget::create(false, nullptr), nullptr);
    EXPECT_EQ(Widget::destroyed, 1);  // nobody else held it: gone at once, not left to the pool
    EXPECT_EQ(pool().size(), 0u);

    Widget* keeper = nullptr;
    EXPECT_EQ(Widget::create(false, &keeper), nullptr);
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(Widget::destroyed, 1);  // the owner's reference keeps it alive
    // Construction gave one reference and the keeper took a second; the failure dropped the first,
    // leaving one.
    EXPECT_EQ(keeper->getReferenceCount(), 1u);
    keeper->release();
    EXPECT_EQ(Widget::destroyed, 2);
}

TEST_F(CreateTest, NoObjectGivesNothingBack) {
    EXPECT_EQ(stage::makeAutoreleased(static_cast<Widget*>(nullptr), [](Widget*) { return true; }), nullptr);
}

}  // namespace
