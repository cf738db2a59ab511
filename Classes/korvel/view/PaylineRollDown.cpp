/*
 * Turns a line's row indexes into points through the cell_centers map, then draws them as two
 * passes of segments. prepare() must have filled the map, because a cell missing from it becomes
 * the point (0, 0).
 */
#include "korvel/view/PaylineRollDown.h"

#include <vector>

#include "korvel/utils2.h"
#include "stage/base/Log.h"
#include "stage/ui/DrawNode.h"
#include "utils/Util.h"

namespace {
// Per 960 units of layout width: 8 pixels wide at 960 x 640, with a dark rim that keeps the line
// readable over bright symbols.
constexpr float kRadiusOnLayout = 4.f;
constexpr float kRimOnLayout = 1.5f;
}  // namespace

PaylineRollDown* PaylineRollDown::create() {
    auto* view = new PaylineRollDown();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void PaylineRollDown::display(const korvel::wwPayline& line) {
    if (line.indexs.empty()) return;
    stage::log(">>draw payline:%s", korvel::utils2::vint_2_str(line.indexs).c_str());
    // Also sets the reveal width back to 0, so the new line wipes in from the left.
    clear();
    std::vector<stage::Vec2> points;
    for (size_t i = 0; i < line.indexs.size(); ++i) {
        stage::Vec2 point(0, 0);
        auto column = cell_centers.find(static_cast<int>(i));
        if (column != cell_centers.end()) {
            auto cell = column->second.find(line.indexs[i]);
            if (cell != column->second.end()) point = cell->second;
        }
        points.push_back(point);
    }
    stage::Color4F color(line.color.r / 255.f, line.color.g / 255.f, line.color.b / 255.f, 1.f);
    // With kFIXED_WIDTH at 1920 the radius is 8 and the rim 3.
    float radius = kFIXED_WIDTH / 960.f * kRadiusOnLayout, rim = kFIXED_WIDTH / 960.f * kRimOnLayout;
    const stage::Color4F dark(0.08f, 0.05f, 0.12f, 0.85f);
    // The whole rim goes down before any colour; otherwise a later segment's dark end would cover
    // the coloured joint.
    for (size_t i = 1; i < points.size(); ++i)
        draw_node->drawSegment(points[i - 1], points[i], radius + rim, dark);
    for (size_t i = 1; i < points.size(); ++i)
        draw_node->drawSegment(points[i - 1], points[i], radius, color);
}
