/*
 * A chest node that falls in, takes a tap, opens and falls out again, each stage being one action
 * sequence. The owner calls setCallback(), adds the node and calls show(); the tap callback
 * decides whether to call open(), which reports back through the opened callback, and dismiss()
 * ends the node's life. The glow is a separate child, faded from the chest's own sequences so that
 * it keeps time with them.
 */
#include "games/chest/Chestbox.h"

#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/EaseCurve.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/RotateBy.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/actions/Spawn.h"
#include "stage/actions/TargetedAction.h"
#include "stage/base/Create.h"
#include "stage/events/EventDispatcher.h"
#include "stage/render/BlendFunc.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

constexpr float kOpenedDelay = 0.1f;
constexpr float kGlowTurn = 3.0f;
constexpr float kSmallScale = 0.6f;

}  // namespace

Chestbox* Chestbox::create() {
    return stage::makeAutoreleased(new Chestbox(), &Chestbox::init);
}

bool Chestbox::init() {
    if (!stage::Node::init()) return false;
    _chest = Util::create("cg_chestbox_closed.png", false);
    const stage::Size size = _chest->getContentSize();
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _chest->setPosition(size.width / 2, size.height / 2);
    addChild(_chest, 1);

    _glow = Util::create("cg_circle.png", false);
    _glow->setPosition(size.width / 2, size.height / 2);
    // Hidden and transparent until the end of show(), though its endless turn already runs.
    _glow->setVisible(false);
    _glow->setOpacity(0);
    _glow->setScale(Util::scale());
    _glow->setBlendFunc(stage::BlendFunc::ADDITIVE);
    _glow->runAction(stage::RepeatForever::create(stage::RotateBy::create(kGlowTurn, 360.0f)));
    addChild(_glow, 0);
    return true;
}

void Chestbox::setCallback(const TapCallback& tap, const OpenedCallback& opened) {
    _onOpened = opened;
    // The tap belongs to the sprite, not to this node, so open() has to remove the listeners from
    // the same sprite.
    Util::cretaeMenuCustom(_chest, tap, 1.0f, nullptr, true, true);
}

void Chestbox::show() {
    const stage::Vec2 centre(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    // The fall takes 1 s and the two bounces 0.8 s, so the glow appears after 1.8 s. Each upward
    // move is matched by an equal one down, which leaves the chest exactly at the centre.
    runAction(stage::Sequence::create(
        stage::Spawn::create(stage::EaseBackIn::create(stage::MoveTo::create(1.0f, centre)),
                             stage::ScaleTo::create(1.0f, 1.0f)),
        stage::MoveBy::create(0.3f, stage::Vec2(0, 20)), stage::MoveBy::create(0.3f, stage::Vec2(0, -20)),
        stage::MoveBy::create(0.1f, stage::Vec2(0, 5)), stage::MoveBy::create(0.1f, stage::Vec2(0, -5)),
        stage::TargetedAction::create(
            _glow, stage::Sequence::create(stage::Show::create(), stage::FadeIn::create(0.3f), nullptr)),
        nullptr));
}

void Chestbox::open() {
    if (_opened) return;
    _opened = true;
    // An opened chest takes no more taps, even while it waits to be dismissed.
    stage::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(_chest);
    _chest->setSpriteFrame("cg_chestbox_opened.png");
    // The short delay lets the opened picture show before the reward covers it.
    runAction(stage::Sequence::create(stage::DelayTime::create(kOpenedDelay), stage::CallFunc::create([this] {
                                          if (_onOpened) _onOpened(this);
                                      }),
                                      nullptr));
}

// The node removes itself delay + 0.5 s after the call, so a pointer to it must not be used beyond
// that; a delay of 1.0 gives 1.5 s.
void Chestbox::dismiss(float delay) {
    runAction(stage::Sequence::create(
        stage::DelayTime::create(delay),
        stage::Spawn::create(
            stage::TargetedAction::create(_glow, stage::FadeOut::create(0.5f)),
            stage::EaseBackIn::create(stage::MoveTo::create(0.5f, stage::Vec2(kFIXED_WIDTH / 2, 0))),
            stage::ScaleTo::create(0.5f, kSmallScale)),
        stage::RemoveSelf::create(), nullptr));
}
