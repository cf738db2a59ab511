#include "games/SpinOverNode.h"

#include "games/SpinOverHandler.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"

namespace {
// A spin request with this extra reports a cascade: every step is in results.
const int kCascadeExtra = 2;
}  // namespace

SpinOverNode* SpinOverNode::create() {
    return stage::makeAutoreleased(new SpinOverNode(), &SpinOverNode::init);
}

void SpinOverNode::handle(const korvel::wwResultConf& result, const wwSOHConf& conf) {
    if (!_handler) return;  // not on screen: nobody would listen to the events
    _handler->handle(result, conf);
}

bool SpinOverNode::isFiveaKind(const korvel::wwResultConf& result) {
    if (result.spin.extra != kCascadeExtra) return result.result.five_of_kind;
    for (const korvel::result& step : result.results) {
        if (step.five_of_kind) return true;
    }
    return false;
}

void SpinOverNode::onEnter() {
    stage::Node::onEnter();
    _release();  // entering again after a pushed scene: start from a fresh pair
    _handler = SpinOverHandler::create();
    _handler->retain();
    _listener = SOHEventListenr::create(_handler, callback);
    _listener->retain();
    stage::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_listener, 1);
}

void SpinOverNode::onExit() {
    stage::log(">> on exit");
    _release();
    stage::Node::onExit();
}

void SpinOverNode::_release() {
    if (_listener) {
        stage::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
        _listener = nullptr;
    }
    if (_handler) {
        _handler->release();
        _handler = nullptr;
    }
}

SpinOverNode::~SpinOverNode() {
    _release();
}
