/*
 * Lays out a world-2 panel from its machine number: picture, glow masks, floor, name and upper
 * frame, plus a sign when the state is coming soon. prepare adds them from back to front, and the
 * two shift tables move picture and glow for the machines that need it.
 */
#include "lobby/Selector2.h"

#include "lobby/LobbyEffects.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kWidth = 716;
const float kHeight = 306;
const float kGlowRadius = 0.4f;

// Where each panel's picture and glow sit, by machine.
stage::Vec2 backgroundShift(int id) {
    switch (id) {
        case 1:
            return {30, 0};
        case 2:
            return {-60, 0};
        case 3:
            return {20, 20};
        case 4:
            return {-130, 100};
        // A machine without a row of its own keeps the common place.
        default:
            return {0, 0};
    }
}

stage::Vec2 glowShift(int id) {
    switch (id) {
        case 2:
            return {60, -30};
        case 3:
            return {100, 0};
        case 4:
            return {120, -30};
        default:
            return {0, 0};
    }
}

}  // namespace

Selector2* Selector2::create() {
    auto* selector = new Selector2();
    if (!selector->init()) {
        delete selector;
        return nullptr;
    }
    selector->autorelease();
    return selector;
}

stage::Sprite* Selector2::_addFrame(const std::string& frame, float x, float fromTop) {
    stage::Sprite* sprite = Util::create(frame, true);
    sprite->setPosition(x, kHeight - fromTop);
    addChild(sprite);
    return sprite;
}

void Selector2::prepare(int gameId, int world, int state) {
    _gameId = gameId;
    _world = world;
    _state = state;
    setContentSize(stage::Size(kWidth, kHeight));
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    stage::Sprite* background = Util::create("selbg2_" + std::to_string(gameId) + ".png", false);
    background->setAnchorPoint(stage::Vec2(0.5f, 0));
    // The anchor is the picture's bottom middle, so this places its foot. For machine 4, x is 358
    // - 130 = 228 and y is 153 - 30 + 100 = 223.
    background->setPosition(stage::Vec2(358, kHeight / 2 - 30) + backgroundShift(gameId));
    addChild(background);
    _addmasks(background);
    // These frames are added after the picture, so at equal z order they draw over it.
    _addFrame("sel2_floor.png", 373, 269);
    _addFrame("sel2_name" + std::to_string(gameId) + ".png", 373, 282);
    _addFrame("sel2_upper.png", 369.5f, 144.5f);
    // In any other state _soon stays nullptr, and getSoonSign returns that.
    if (state == kComingSoon) _soon = _addFrame("sel2_btn_soon.png", 373, 131);
}

void Selector2::_addmasks(stage::Sprite* background) {
    LobbyEffects::addMasks(background, this, kGlowRadius, glowShift(_gameId));
}
