/*
 * Shows a road picture with an EvilView for each enemy on it. It works on its own copy of the
 * road, so later hits do not reach it by themselves: the matching enemy view is looked up by kind
 * and updated.
 */
#include "games/war/RoadView.h"

#include <string>

#include "games/war/EvilView.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

RoadView* RoadView::create(const Road& road) {
    auto* view = new RoadView();
    if (!view->init() || !view->prepare(road)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool RoadView::prepare(const Road& road) {
    _road = road;
    _background = Util::create("war_road" + std::to_string(road.getID()) + ".png", true);
    const stage::Size size = _background->getContentSize();
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _background->setPosition(size.width / 2, size.height / 2);
    addChild(_background);
    for (const Evil& evil : road.evils()) {
        EvilView* view = EvilView::create(evil);
        // Cell positions are in the image's coordinates and this node has the image's size, so
        // they serve as child positions unchanged.
        const stage::Vec2 at = road.cellPosition(evil.pos);
        view->setPosition(at);
        // Enemies on the left half face the other way.
        if (at.x < size.width / 2) view->getSprite()->setFlippedX(true);
        addChild(view, 1);
        _evils.push_back(view);
    }
    return true;
}

EvilView* RoadView::evilView(int id) const {
    // Kinds do not repeat within a road, so the first match is the only one.
    for (EvilView* view : _evils)
        if (view->getEvil().id == id) return view;
    return nullptr;
}
