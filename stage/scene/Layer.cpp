/*
 * Builds a node the size of the design resolution and turns key events into virtual calls. The
 * layer keeps its own reference to a single keyboard listener, whose callbacks forward to
 * onKeyPressed and onKeyReleased. The base versions of both do nothing, so a subclass overrides
 * the ones it needs.
 */
#include "stage/scene/Layer.h"

#include "stage/base/Create.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerKeyboard.h"
#include "stage/scene/Director.h"

namespace stage {

Layer* Layer::create() {
    return makeAutoreleased(new Layer(), &Layer::init);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    // The listener's callbacks capture this, so it is unregistered before the layer goes.
    if (_keyboardListener) {
        _eventDispatcher->removeEventListener(_keyboardListener);
        _keyboardListener->release();
    }
}

bool Layer::isKeyboardEnabled() const {
    // A listener may be held but no longer registered; setKeyboardEnabled(true) then replaces it
    // with a new one.
    return _keyboardListener && _keyboardListener->isRegistered();
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    if (_keyboardListener) {
        _eventDispatcher->removeEventListener(_keyboardListener);
        _keyboardListener->release();
        _keyboardListener = nullptr;
    }
    if (!enabled) return;
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->retain();
    _keyboardListener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) {
        onKeyPressed(key, event);
    };
    _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) {
        onKeyReleased(key, event);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

void Layer::onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event) {
    (void)keyCode;
    (void)event;
}

void Layer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event) {
    (void)keyCode;
    (void)event;
}

}  // namespace stage
