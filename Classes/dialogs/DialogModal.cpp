/*
 * Blocks touches with a single swallowing listener that exists only while the layer is on stage.
 * onEnter creates and registers it, onExit takes it away, and the destructor repeats the removal
 * in case one is left. Each touch that reaches it goes through _onTouchBegan, which runs the tap
 * callback and claims the touch.
 */
#include "dialogs/DialogModal.h"

#include "stage/base/Create.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"

DialogModal* DialogModal::create() {
    return stage::makeAutoreleased(new DialogModal(), &DialogModal::init);
}

bool DialogModal::init() {
    return stage::Layer::init();
}

void DialogModal::addAllow(stage::EventListenerTouchOneByOne* listener) {
    _allows.pushBack(listener);
}

void DialogModal::addAllow(stage::Menu*) {}

void DialogModal::clearAllows() {
    _allows.clear();
}

bool DialogModal::_onTouchBegan() {
    if (tapCallback) tapCallback();
    // Claiming the touch is what makes swallowing take effect; this holds with or without a tap
    // callback.
    return true;
}

void DialogModal::onEnter() {
    stage::Layer::onEnter();
    // Registered on every entry: a scene pushed over this one makes it leave the screen, and the
    // blocker must hold again once that scene is popped.
    if (_listener) return;
    _listener = stage::EventListenerTouchOneByOne::create();
    // This reference is given back in _removeListener, so the pointer stays valid for
    // unregistering.
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](stage::Touch*, stage::Event*) { return _onTouchBegan(); };
    stage::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener,
                                                                                                 this);
}

void DialogModal::onExit() {
    _removeListener();
    stage::Layer::onExit();
}

void DialogModal::_removeListener() {
    // Lets the destructor call this after onExit has already cleared the listener, without a
    // second release.
    if (!_listener) return;
    stage::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
    _listener = nullptr;
}

DialogModal::~DialogModal() {
    _removeListener();
}
