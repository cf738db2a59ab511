/*
 * Listens under one event name and passes on only events that are SOHEvent objects. The listener
 * holds a reference to its handler from init to destruction, so the handler cannot be freed while
 * the listener lives.
 */
#include "games/SOHEventListenr.h"

#include "games/SOHEvent.h"
#include "games/SpinOverHandler.h"
#include "stage/base/Create.h"

// Must equal SOHEvent::EVENT_NAME; the two are defined separately, so change them together.
const std::string SOHEventListenr::LISTENER_ID = "__spin__over__handler";

SOHEventListenr* SOHEventListenr::create(SpinOverHandler* handler, const Callback& callback) {
    return stage::makeAutoreleased(
        new SOHEventListenr(), [&](SOHEventListenr* listener) { return listener->init(handler, callback); });
}

bool SOHEventListenr::init(SpinOverHandler* handler, const Callback& callback) {
    // Retain comes before release, so that a second init with the same handler cannot free it in
    // between.
    if (handler) handler->retain();
    if (_handler) _handler->release();
    _handler = handler;
    _callback = callback;
    return EventListenerCustom::init(LISTENER_ID, [this](stage::EventCustom* event) { _forward(event); });
}

void SOHEventListenr::_forward(stage::EventCustom* event) {
    // A plain custom event posted under the same name carries no code: not for the game.
    auto* sohEvent = dynamic_cast<SOHEvent*>(event);
    if (sohEvent && _callback) _callback(sohEvent);
}

// The copy shares the handler and takes its own reference through init.
SOHEventListenr* SOHEventListenr::clone() {
    return create(_handler, _callback);
}

// create accepts a null handler or an empty callback; such a listener is reported as unavailable
// here.
bool SOHEventListenr::checkAvailable() {
    return EventListenerCustom::checkAvailable() && _handler != nullptr && _callback != nullptr;
}

SOHEventListenr::~SOHEventListenr() {
    if (_handler) _handler->release();
}
