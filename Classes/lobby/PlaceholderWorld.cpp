/*
 * Builds a layer with one world's background picture and the lobby title bar above it; create
 * returns it autoreleased, or nullptr when init fails.
 */
#include "lobby/PlaceholderWorld.h"

#include "lobby/Title.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

constexpr int kLobbyTitleMode = 1;

}  // namespace

PlaceholderWorld* PlaceholderWorld::create(int lobby) {
    auto* world = new PlaceholderWorld(lobby);
    if (!world->init()) {
        delete world;
        return nullptr;
    }
    world->autorelease();
    return world;
}

bool PlaceholderWorld::init() {
    if (!stage::Layer::init()) return false;
    stage::Sprite* background = Util::create("lobby" + std::to_string(_lobby) + "_1.jpg", false);
    // Without a picture the layer still comes up, with the title bar alone.
    if (background) {
        background->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
        addChild(background);
    }
    _title = Title::create(kLobbyTitleMode);
    addChild(_title, 10);
    return true;
}
