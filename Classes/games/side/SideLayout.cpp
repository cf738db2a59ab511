/*
 * Creates sprites and scenes for the side games and converts their top-based layout coordinates to
 * the engine's, where y grows upwards. Each picture is added to its parent before it is returned,
 * so callers need not add it again.
 */
#include "games/side/SideLayout.h"

#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

stage::Sprite* SideLayout::place(stage::Node* parent, const std::string& name, float x, float fromTop,
                                 bool fromFrame) {
    stage::Sprite* sprite = Util::create(name, fromFrame);
    // A picture 100 below the top edge gets y = kFIXED_HEIGHT - 100.
    sprite->setPosition(x, kFIXED_HEIGHT - fromTop);
    parent->addChild(sprite);
    return sprite;
}

stage::Sprite* SideLayout::background(stage::Node* parent, const std::string& name) {
    stage::Sprite* sprite = Util::create(name, false);
    sprite->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    sprite->setScale(Util::scale());
    parent->addChild(sprite);
    return sprite;
}

stage::Scene* SideLayout::sceneWith(stage::Node* game) {
    stage::Scene* scene = stage::Scene::create();
    stage::LayerColor* base =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    base->setPosition(Util::offsetX(), Util::offsetY());
    scene->addChild(base);
    // Without a game the scene still comes back, holding just the empty base layer.
    if (game) base->addChild(game);
    return scene;
}
