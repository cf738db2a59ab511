#include "InputPlayer.h"

#include <algorithm>

#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventKeyboard.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "utils/Util.h"
#include "utils/layout/LayoutCheck.h"

namespace {

stage::EventDispatcher* dispatcher() {
    return stage::Director::getInstance()->getEventDispatcher();
}

}  // namespace

void InputPlayer::step(double now) {
    // Releases first: a tap goes down in one frame and comes up in the next.
    _releaseDue(now);
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        if (!_start(_events[_next], now)) return;  // waits for its node; the later events wait too
        ++_next;
    }
}

bool InputPlayer::_start(const TapScript::Event& event, double now) {
    if (event.kind == TapScript::Kind::KEY_BACK) {
        dispatcher()->handleKey(stage::EventKeyboard::KeyCode::KEY_BACK, true);
        _backDown = true;
        return true;
    }
    Down down;
    down.at = stage::Vec2(event.x + Util::offsetX(), event.y + Util::offsetY());
    if (!event.node.empty() && !_nodePoint(event, &down.at)) {
        if (now - event.time < kNodeWait) return false;
        stage::log("brimvale: no node %s (number %d) came on screen to tap within %.0f s", event.node.c_str(),
                   event.nodeIndex, kNodeWait);
        ++_missed;
        return true;
    }
    if (!event.node.empty()) stage::log("brimvale: tap on node %s at %.2f s", event.node.c_str(), now);
    down.id = _nextId++;
    down.until = event.kind == TapScript::Kind::HOLD ? now + event.hold : -1.0;
    dispatcher()->handleTouchesBegin(down.id, down.at);
    _down.push_back(down);
    return true;
}

// The middle of the event's node as the player sees it: the Nth visible node of that name whose
// middle is on screen, in drawing order.
bool InputPlayer::_nodePoint(const TapScript::Event& event, stage::Vec2* at) {
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    if (!running) return false;
    const stage::Size screen = stage::Director::getInstance()->getDesignResolutionSize();
    int seen = 0;
    bool found = false;
    running->walkInDrawingOrder([&](stage::Node* node) {
        if (found || !Util::isVisibleEx(node) || LayoutCheck::nameOf(node) != event.node) return;
        // A menu item's image is known by the item's name: the two are one node to the player.
        if (node->getParent() && LayoutCheck::nameOf(node->getParent()) == event.node) return;
        const stage::Size size = node->getContentSize();
        const stage::Vec2 middle = node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
        if (middle.x < 0 || middle.y < 0 || middle.x > screen.width || middle.y > screen.height) return;
        if (++seen < event.nodeIndex) return;
        *at = middle;
        found = true;
    });
    return found;
}

void InputPlayer::_releaseDue(double now) {
    if (_backDown) {
        dispatcher()->handleKey(stage::EventKeyboard::KeyCode::KEY_BACK, false);
        _backDown = false;
    }
    // The small tolerance keeps a release from slipping a frame when summed frame times land just
    // short of it.
    auto due = [now](const Down& d) { return d.until < 0 || d.until <= now + 1e-9; };
    for (const Down& d : _down)
        if (due(d)) dispatcher()->handleTouchesEnd(d.id, d.at);
    _down.erase(std::remove_if(_down.begin(), _down.end(), due), _down.end());
}
