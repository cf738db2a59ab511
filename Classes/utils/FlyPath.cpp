/*
 * Holds hand-drawn flight curves and fits them between any two points. Each named function returns
 * one drawing as a start, an end and a chain of Bezier segments, with y written as a distance
 * below top. map scales and shifts a point so that the drawn start falls on from and the drawn end
 * on to; mapped does this for whole segments, and moves turns the result into one action per
 * segment. A drawing's last segment has to finish on its stated end, or the flight would miss its
 * target.
 */
#include "utils/FlyPath.h"

#include <utility>

#include "stage/actions/BezierTo.h"

using stage::BezierConfig;
using stage::Vec2;

namespace {

// The drawings are written as the art tables give them: end point first, then the two controls.
BezierConfig segment(const Vec2& end, const Vec2& control1, const Vec2& control2) {
    // The braces fill BezierConfig by position, controls first and end last, so the reordering
    // happens here and the tables below can keep the end in front.
    return BezierConfig{control1, control2, end};
}

// A factor of 0 for a drawing without extent on an axis keeps the flight on from along that axis.
float factor(float span, float drawnSpan) {
    return drawnSpan != 0.f ? span / drawnSpan : 0.f;
}

}  // namespace

FlyPath::FlyPath(const Vec2& start, const Vec2& end, std::vector<BezierConfig> segments)
    : _start(start), _end(end), _segments(std::move(segments)) {}

FlyPath FlyPath::coins(float top) {
    // With top at 1080 this drawing starts at y 141 and ends at y 1033. It passes above the end
    // point, up to 4 below top, and circles back down to it.
    return FlyPath({958, top - 939}, {168, top - 47},
                   {
                       segment({481, top - 520}, {934, top - 806}, {781, top - 598}),
                       segment({115, top - 136}, {192, top - 429}, {136, top - 233}),
                       segment({169, top - 4}, {96, top - 50}, {108, top}),
                       segment({231, top - 67}, {225, top - 4}, {257, top - 43}),
                       segment({168, top - 47}, {188, top - 111}, {161, top - 53}),
                   });
}

// The other chains are smooth: every joint continues the tangent of the segment before it.
FlyPath FlyPath::gems(float top) {
    // The curve swings right past its end, to x 1460, and comes back to 1381 in a small loop.
    return FlyPath({958, top - 916}, {1381, top - 41},
                   {
                       segment({1250, top - 580}, {990, top - 800}, {1130, top - 680}),
                       segment({1460, top - 170}, {1370, top - 480}, {1450, top - 280}),
                       segment({1400, top - 5}, {1470, top - 60}, {1440, top}),
                       segment({1340, top - 55}, {1360, top - 10}, {1330, top - 40}),
                       segment({1381, top - 41}, {1350, top - 70}, {1370, top - 55}),
                   });
}

FlyPath FlyPath::evils(float top) {
    return FlyPath({161, top - 434}, {439, top - 40},
                   {
                       segment({300, top - 380}, {180, top - 360}, {240, top - 350}),
                       segment({420, top - 270}, {360, top - 410}, {400, top - 330}),
                       segment({500, top - 130}, {440, top - 210}, {510, top - 180}),
                       segment({470, top - 15}, {490, top - 80}, {500, top - 20}),
                       segment({415, top - 55}, {440, top - 10}, {410, top - 40}),
                       segment({439, top - 40}, {420, top - 70}, {430, top - 50}),
                   });
}

FlyPath FlyPath::slots(float top) {
    // The flight first rises, from 200 to 130 below top, and then falls to its end at 1059 below
    // top.
    return FlyPath({1500, top - 200}, {151, top - 1059},
                   {
                       segment({1150, top - 130}, {1450, top - 120}, {1300, top - 90}),
                       segment({600, top - 430}, {1000, top - 170}, {780, top - 280}),
                       segment({230, top - 900}, {420, top - 580}, {260, top - 780}),
                       segment({151, top - 1059}, {200, top - 1020}, {160, top - 1040}),
                   });
}

// Up over the reels from the spin panel, across, and down onto the level badge; the first control
// point is the caller's.
FlyPath FlyPath::panel(float top) {
    // Start and end differ in height by only 2.5, so the vertical scale reacts strongly to the
    // target: ends that differ by 5 give a factor of 2 and double the height of the whole arc.
    return FlyPath({1785.5f, top - 1107.5f}, {130, top - 1105},
                   {
                       segment({1700, top - 680}, {1785.5f, top - 1107.5f}, {1850, top - 830}),
                       segment({1300, top - 330}, {1550, top - 530}, {1450, top - 380}),
                       segment({900, top - 280}, {1150, top - 280}, {1050, top - 260}),
                       segment({500, top - 380}, {750, top - 300}, {620, top - 320}),
                       segment({250, top - 630}, {380, top - 440}, {280, top - 520}),
                       segment({180, top - 830}, {220, top - 740}, {180, top - 780}),
                       segment({160, top - 960}, {180, top - 880}, {170, top - 920}),
                       segment({140, top - 1030}, {150, top - 1000}, {140, top - 1015}),
                       segment({120, top - 1080}, {140, top - 1045}, {125, top - 1065}),
                       segment({125, top - 1100}, {115, top - 1095}, {118, top - 1098}),
                       segment({130, top - 1105}, {132, top - 1102}, {131, top - 1104}),
                   });
}

Vec2 FlyPath::map(const Vec2& point, const Vec2& from, const Vec2& to) const {
    // Each axis has its own factor, and a negative one mirrors the drawing when the flight runs
    // the other way. The coins drawing spans -790 by 892, so a flight from (1000, 100) to (605,
    // 546) gets 0.5 on both axes.
    const Vec2 k(factor(to.x - from.x, _end.x - _start.x), factor(to.y - from.y, _end.y - _start.y));
    // In that flight the first joint, (481, top - 520), lands on (761.5, 309.5). Only differences
    // from the start count, so top drops out of the result.
    return Vec2((point.x - _start.x) * k.x + from.x, (point.y - _start.y) * k.y + from.y);
}

std::vector<BezierConfig> FlyPath::mapped(const Vec2& from, const Vec2& to) const {
    std::vector<BezierConfig> out;
    out.reserve(_segments.size());
    // Control points go through the same mapping as the end points. An affine map of its control
    // points moves a Bezier curve as a whole, so smooth joints stay smooth.
    for (const BezierConfig& s : _segments)
        out.push_back(
            {map(s.controlPoint_1, from, to), map(s.controlPoint_2, from, to), map(s.endPosition, from, to)});
    return out;
}

std::vector<stage::FiniteTimeAction*> FlyPath::moves(const Vec2& from, const Vec2& to,
                                                     float segmentTime) const {
    std::vector<stage::FiniteTimeAction*> out;
    // Every segment gets the same time whatever its length, so long ones fly faster. The flight
    // lasts the number of segments times segmentTime: the five of coins at 0.2 s take 1 s, the
    // eleven of panel 2.2 s. The moves are to be run in this order, each going on from where the
    // last one ended.
    for (const BezierConfig& s : mapped(from, to)) out.push_back(stage::BezierTo::create(segmentTime, s));
    return out;
}
