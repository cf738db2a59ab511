/*
 * Builds an autoreleased scene whose content size is read from the director once, in init, after
 * the base node's init has succeeded.
 */
#include "stage/scene/Scene.h"

#include "stage/base/Create.h"
#include "stage/scene/Director.h"

namespace stage {

Scene* Scene::create() {
    return makeAutoreleased(new Scene(), &Scene::init);
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace stage
