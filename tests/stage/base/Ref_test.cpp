/*
 * Checks reference counting and the autorelease pool through objects that set a flag when they are
 * destroyed. A new object starts with one reference; autorelease passes that one to the pool, and
 * a drain releases it. The tests share one pool and one global live count, so they clear the first
 * or compare against a starting value of the second.
 */
#include "stage/base/Ref.h"

#include <gtest/gtest.h>

#include "stage/base/AutoreleasePool.h"
#include "stage/base/Integer.h"

namespace {

class Probe : public stage::Ref {
  public:
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    // The flag belongs to the test and must outlive the probe.
    ~Probe() override { *_destroyed = true; }

  private:
    bool* _destroyed;
};

TEST(Ref, TheLastReleaseDestroysAndTheLiveCountFollows) {
    // Other objects may be alive already, so just the difference is checked.
    long before = stage::Ref::liveObjectCount();
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    EXPECT_EQ(stage::Ref::liveObjectCount(), before + 1);
    probe->retain();
    EXPECT_EQ(probe->getReferenceCount(), 2u);
    probe->release();
    EXPECT_FALSE(destroyed);
    probe->release();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(stage::Ref::liveObjectCount(), before);
}

TEST(Ref, AutoreleasedObjectsLiveUntilThePoolDrainsUnlessRetained) {
    auto& pool = stage::AutoreleasePool::getInstance();
    pool.clear();
    bool dropped = false, kept = false;
    (new Probe(&dropped))->autorelease();
    auto* keep = new Probe(&kept);
    keep->autorelease();
    // The count is now two: one reference for the pool and one for the test, which must release it
    // itself.
    keep->retain();
    EXPECT_TRUE(pool.contains(keep));
    pool.clear();
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
    EXPECT_EQ(keep->getReferenceCount(), 1u);
    keep->release();
    EXPECT_TRUE(kept);
}

// A destructor that autoreleases another object during the drain must not leave it behind.
class Chain : public stage::Ref {
  public:
    explicit Chain(bool* destroyed, Chain* next = nullptr) : _destroyed(destroyed), _next(next) {}
    ~Chain() override {
        *_destroyed = true;
        // The creation reference of the next object was held unretained until now, and this hands
        // it to the pool while that pool is draining.
        if (_next) _next->autorelease();
    }

  private:
    bool* _destroyed;
    Chain* _next;
};

TEST(Ref, ObjectsAutoreleasedWhileThePoolDrainsAreReleasedInTheSameDrain) {
    auto& pool = stage::AutoreleasePool::getInstance();
    bool first = false, second = false;
    (new Chain(&first, new Chain(&second)))->autorelease();
    // Destroying the first object refills the pool, so one pass over the initial contents would
    // leave the second alive.
    pool.clear();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(Integer, BoxesAnIntAsAnAutoreleasedRef) {
    auto* boxed = stage::Integer::create(42);
    EXPECT_EQ(boxed->getValue(), 42);
    EXPECT_TRUE(stage::AutoreleasePool::getInstance().contains(boxed));
    stage::AutoreleasePool::getInstance().clear();
}

}  // namespace
