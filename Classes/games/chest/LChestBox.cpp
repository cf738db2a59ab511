/*
 * Builds a chest that animates itself from creation on, and lets the caller attach a tap handler
 * afterwards. init creates the chest, the light and the coin particles, then starts one endless
 * loop on the node that drives the shake and the coins together. setChestBoxMenuCallback works on
 * the sprite init made, so it comes after create.
 */
#include "games/chest/LChestBox.h"

#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/RotateBy.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Shake.h"
#include "stage/actions/Spawn.h"
#include "stage/actions/TargetedAction.h"
#include "stage/base/Create.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

LChestBox* LChestBox::create() {
    return stage::makeAutoreleased(new LChestBox(), &LChestBox::init);
}

bool LChestBox::init() {
    if (!stage::Node::init()) return false;
    // The lobby has loaded it already; a test scene without the lobby has not.
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("panel1.plist");
    _chest = Util::create("img_chestbox_lobby.png", true);
    const stage::Size size = _chest->getContentSize();
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _chest->setPosition(size.width / 2 + 5, size.height / 2);
    addChild(_chest);

    stage::Sprite* light = Util::create("img_chestbox_light.png", false);
    light->setPosition(size.width / 2, size.height / 2 - 5);
    light->runAction(stage::RepeatForever::create(stage::RotateBy::create(6.0f, 360.0f)));
    addChild(light, -1);

    _coins = stage::ParticleSystem::create("psx_cb_coins.plist");
    if (_coins) {
        _coins->setPosition(size.width / 2, size.height / 2 + 15);
        _coins->setDuration(1.0f);
        // Stopped at once so that no coins fly before the first shake; the loop below restarts the
        // system for 1 s each time.
        _coins->stopSystem();
        addChild(_coins);
    }
    // One round lasts 4 s, the 3 s wait and then the 1 s shake, so shakes start at 3 s, 7 s, 11 s.
    // TargetedAction keeps the light and the coins still while the chest shakes.
    runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::DelayTime::create(3.0f),
        stage::Spawn::create(stage::TargetedAction::create(_chest, stage::Shake::create(1.0f, 5.0f, 0.06f)),
                             stage::CallFunc::create([this] {
                                 if (_coins) _coins->resetSystem();
                             })),
        nullptr)));
    return true;
}

void LChestBox::setChestBoxMenuCallback(const Callback& callback) {
    Util::cretaeMenuCustom(_chest, callback, 1.0f, nullptr, true, true);
}
