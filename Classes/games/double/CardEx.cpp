/*
 * Keeps two sprites, face and back, on the same spot with one of them visible, and turns the card
 * by handing the caller an action. flip marks the card as turning when it builds the action, and
 * _flipOver, the action's last step, records the new side and clears the mark. The action
 * therefore has to run to its end before flip gives out another.
 */
#include "games/double/CardEx.h"

#include <string>

#include "stage/actions/CallFunc.h"
#include "stage/actions/Hide.h"
#include "stage/actions/OrbitCamera.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/actions/TargetedAction.h"
#include "stage/base/Log.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

CardEx* CardEx::create(int value, bool faceUp) {
    auto* card = new CardEx();
    if (!card->_init(value, faceUp)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool CardEx::_init(int value, bool faceUp) {
    if (!stage::Node::init()) return false;
    _value = value;
    _faceUp = faceUp;
    _face = Util::create("img_pk" + std::to_string(value) + ".png", false);
    _back = Util::create("img_pkx.png", false);
    const stage::Size size = _back->getContentSize();
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _face->setPosition(size.width / 2, size.height / 2);
    _back->setPosition(size.width / 2, size.height / 2);
    addChild(_face);
    addChild(_back);
    _face->setVisible(faceUp);
    _back->setVisible(!faceUp);
    return true;
}

stage::FiniteTimeAction* CardEx::flip() {
    if (_flipping) {
        stage::log("in flipping");
        return nullptr;
    }
    _flipping = true;
    // The sides are picked now, since _faceUp changes only when the turn ends.
    stage::Sprite* shown = _faceUp ? _face : _back;
    stage::Sprite* hidden = _faceUp ? _back : _face;
    // The shown side turns from 0 to 90 degrees and is hidden edge-on; the other appears at 270
    // and turns on to 360, flat again. Each half takes 0.3 s, 0.6 s in all.
    return stage::Sequence::create(
        stage::TargetedAction::create(
            shown, stage::Sequence::create(stage::OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0),
                                           stage::Hide::create(), nullptr)),
        stage::TargetedAction::create(
            hidden, stage::Sequence::create(stage::Show::create(),
                                            stage::OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0), nullptr)),
        stage::CallFunc::create([this] { _flipOver(); }), nullptr);
}

void CardEx::_flipOver() {
    _faceUp = !_faceUp;
    _flipping = false;
}
