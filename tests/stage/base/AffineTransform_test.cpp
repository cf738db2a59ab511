/*
 * Checks affine composition, inversion and bounds, plus the edge rules of rectangles, with numbers
 * small enough to work by hand.
 */
#include "stage/base/AffineTransform.h"

#include <gtest/gtest.h>

#include "stage/base/Rect.h"

namespace {

using stage::AffineTransform;
using stage::Rect;
using stage::Vec2;

TEST(AffineTransform, MultiplyAppliesTheRightHandSideFirst) {
    AffineTransform move = AffineTransform::translation(10.f, 0.f);
    AffineTransform twice = AffineTransform::scaling(2.f, 2.f);
    // The point is doubled to (2, 2) first and then moved by 10 to (12, 2).
    EXPECT_EQ((move * twice).apply(Vec2(1.f, 1.f)), Vec2(12.f, 2.f));
    // Swapped, the move gives (11, 1) and the doubling then gives (22, 2).
    EXPECT_EQ((twice * move).apply(Vec2(1.f, 1.f)), Vec2(22.f, 2.f));
}

TEST(AffineTransform, InverseUndoesTheMapAndSingularMapsInvertToIdentity) {
    AffineTransform m = AffineTransform::translation(5.f, -3.f) * AffineTransform::rotation(0.7f) *
                        AffineTransform::scaling(2.f, 0.5f);
    Vec2 back = m.invert().apply(m.apply(Vec2(3.f, 4.f)));
    EXPECT_NEAR(back.x, 3.f, 1e-4f);
    EXPECT_NEAR(back.y, 4.f, 1e-4f);
    // A zero x scale flattens the plane onto a line, so no true inverse exists.
    EXPECT_TRUE(AffineTransform::scaling(0.f, 1.f).invert().isIdentity());
}

TEST(AffineTransform, ApplyToRectGivesTheBoundsOfTheMappedCorners) {
    // A quarter turn sends (x, y) to (-y, x): corner (4, 2) lands on (-2, 4), so the width and
    // height swap.
    Rect r = AffineTransform::rotation(3.14159265f / 2.f).apply(Rect(0.f, 0.f, 4.f, 2.f));
    EXPECT_NEAR(r.getMinX(), -2.f, 1e-5f);
    EXPECT_NEAR(r.getMaxX(), 0.f, 1e-5f);
    EXPECT_NEAR(r.getMinY(), 0.f, 1e-5f);
    EXPECT_NEAR(r.getMaxY(), 4.f, 1e-5f);
}

TEST(Rect, ContainsItsEdgesAndTouchingRectsDoNotIntersect) {
    Rect r(10.f, 20.f, 30.f, 40.f);
    EXPECT_TRUE(r.containsPoint(Vec2(10.f, 20.f)));
    EXPECT_TRUE(r.containsPoint(Vec2(40.f, 60.f)));
    EXPECT_FALSE(r.containsPoint(Vec2(40.1f, 30.f)));
    EXPECT_EQ(r.getMidX(), 25.f);
    EXPECT_EQ(r.getMaxY(), 60.f);
    EXPECT_TRUE(r.intersectsRect(Rect(39.f, 59.f, 5.f, 5.f)));
    // The two share just the edge x = 40, which containsPoint would accept.
    EXPECT_FALSE(r.intersectsRect(Rect(40.f, 20.f, 5.f, 5.f)));
}

}  // namespace
