/*
 * Queues touch and key input, turns it into events when the queue is drained, and calls the
 * registered listeners in order. Registration retains a listener and files it in _lists under its
 * listener ID, with a second index by node for pausing and removal. A dispatch walks a retained
 * copy of the ordered list, so callbacks may add, remove or dispatch again. While _dispatching is
 * above 0 such changes collect in _toAdd and _removed, and the outermost endDispatch applies them.
 * Touches stay in _activeTouches from their began phase until endTouch, which also drops
 * listeners' claims on them.
 */
#include "stage/events/EventDispatcher.h"

#include <algorithm>

#include "stage/base/Log.h"
#include "stage/base/Ref.h"
#include "stage/events/EventCustom.h"
#include "stage/events/EventListenerCustom.h"
#include "stage/events/EventListenerKeyboard.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/EventTouch.h"
#include "stage/events/Touch.h"
#include "stage/scene/Node.h"

namespace stage {

namespace {
// Takes out the pointer only; the reference that came with registration is released separately by
// the caller. A listener that is not in the list leaves it unchanged.
void eraseFrom(std::vector<EventListener*>& list, const EventListener* listener) {
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}
}  // namespace

// The containers hold raw pointers, so the references taken in registerListener and deliverTouch
// have to be given back here by hand.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    clearQueuedInput();
}

// ---- registration ------------------------------------------------------------------------------

bool EventDispatcher::registerListener(EventListener* listener) {
    // A null listener is turned down without a log line, unlike the two refusals below.
    if (!listener) return false;
    if (listener->_registered) {
        logRefusal("event dispatcher: the listener is registered already", "add a clone() of it instead");
        return false;
    }
    if (!listener->checkAvailable()) {
        logRefusal("event dispatcher: the listener lacks its callbacks (a touch listener needs onTouchBegan)",
                   "set them before adding it");
        return false;
    }
    // This reference belongs to the registration. It is given back once, by unregister or, for a
    // removal during a dispatch, by sweep.
    listener->retain();
    listener->_registered = true;
    return true;
}

// Files a registered listener under its ID. Runs only outside a dispatch: directly from the add
// methods, or from sweep for those that had to wait.
void EventDispatcher::insertListener(EventListener* listener) {
    // Creates the list on first use of an ID. Lists that become empty stay in the map, so finding
    // a key does not prove that a listener exists.
    ListenerList& list = _lists[listener->_listenerID];
    if (listener->_node) {
        list.sceneGraph.push_back(listener);
        return;
    }
    // upper_bound puts a listener behind those of equal priority, which keeps the order of adding.
    // With priorities -5, 1, 1 a new 1 goes to the end and a new -2 to index 1.
    auto pos =
        std::upper_bound(list.fixed.begin(), list.fixed.end(), listener->_fixedPriority,
                         [](int priority, const EventListener* l) { return priority < l->_fixedPriority; });
    list.fixed.insert(pos, listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logRefusal("event dispatcher: a scene-graph listener needs a node", "use a fixed priority otherwise");
        return;
    }
    if (!registerListener(listener)) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A listener added before its node enters the running scene starts paused and gets nothing
    // until resumeEventListenersForTarget clears the flag.
    listener->_paused = !node->isRunning() || node->isPaused();
    // Filled at once, even during a dispatch, so that pausing, resuming or removing by node also
    // reaches a listener still waiting in _toAdd. The node is not retained here, so its listeners
    // must be removed before it is destroyed.
    _nodeListeners[node].push_back(listener);
    if (_dispatching)
        _toAdd.push_back(listener);
    else
        insertListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        logRefusal("event dispatcher: fixed priority 0 belongs to the scene graph",
                   "use a priority below or above 0");
        return;
    }
    if (!registerListener(listener)) return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    if (_dispatching)
        _toAdd.push_back(listener);
    else
        insertListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the callback after the scene-graph listeners for the same name.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Ends a registration from whichever state it is in: waiting in _toAdd, listed while a dispatch
// runs, or listed with none running. The release may delete the listener, so nothing touches it
// afterwards.
void EventDispatcher::unregister(EventListener* listener) {
    // Makes a second removal harmless, which the bulk removals rely on when a listener turns up
    // twice in their copies.
    if (!listener || !listener->_registered) return;
    listener->_registered = false;
    // Its claims would outlive their touches; added again, it must not get the phases of a touch whose
    // address a new touch reuses.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->dropAllClaims();
    if (Node* node = listener->_node) {
        auto it = _nodeListeners.find(node);
        if (it != _nodeListeners.end()) {
            eraseFrom(it->second, listener);
            if (it->second.empty()) _nodeListeners.erase(it);
        }
    }
    listener->_node = nullptr;
    // A waiting registration has not reached _lists yet, so its reference can go at once, even in
    // the middle of a dispatch.
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        listener->release();
        return;
    }
    if (_dispatching) {
        // Still in a list being walked; it is skipped from now on and swept after the dispatch.
        _removed.push_back(listener);
        return;
    }
    auto it = _lists.find(listener->_listenerID);
    if (it != _lists.end()) {
        eraseFrom(it->second.fixed, listener);
        eraseFrom(it->second.sceneGraph, listener);
    }
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    unregister(listener);
}

void EventDispatcher::forEachListenerOfNode(Node* node, bool recursive,
                                            const std::function<void(EventListener*)>& fn) {
    if (!node) return;
    auto it = _nodeListeners.find(node);
    if (it != _nodeListeners.end()) {
        // Iterates over a copy because fn may be unregister, which shrinks this vector and erases
        // the map entry once it is empty.
        std::vector<EventListener*> listeners = it->second;
        for (EventListener* listener : listeners) fn(listener);
    }
    if (recursive)
        for (Node* child : node->getChildren()) forEachListenerOfNode(child, true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forEachListenerOfNode(node, recursive, [this](EventListener* listener) { unregister(listener); });
}

// Custom listeners are filed under their event name, so the name serves as the listener ID. They
// are collected first because unregister edits the lists being read.
void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> doomed;
    auto it = _lists.find(eventName);
    if (it != _lists.end()) {
        doomed = it->second.fixed;
        doomed.insert(doomed.end(), it->second.sceneGraph.begin(), it->second.sceneGraph.end());
    }
    for (EventListener* listener : _toAdd)
        if (listener->_listenerID == eventName) doomed.push_back(listener);
    for (EventListener* listener : doomed) unregister(listener);
}

// A listener removed and added again within one dispatch is both in _toAdd and in its old list, so
// it can be collected twice; unregister ignores the second call.
void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed = _toAdd;
    for (auto& entry : _lists) {
        doomed.insert(doomed.end(), entry.second.fixed.begin(), entry.second.fixed.end());
        doomed.insert(doomed.end(), entry.second.sceneGraph.begin(), entry.second.sceneGraph.end());
    }
    for (EventListener* listener : doomed) unregister(listener);
}

// Pausing is a flag, not a count: one resume undoes any number of pauses. Fixed-priority listeners
// have no node and are not reached.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachListenerOfNode(node, recursive, [](EventListener* listener) { listener->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachListenerOfNode(node, recursive, [](EventListener* listener) { listener->_paused = false; });
}

// Paused listeners count as well. The const_cast only serves the lookup, since the map's key type
// is a non-const pointer.
bool EventDispatcher::hasTouchListenerFor(const Node* node) const {
    auto it = _nodeListeners.find(const_cast<Node*>(node));
    if (it == _nodeListeners.end()) return false;
    for (const EventListener* listener : it->second)
        if (listener->_registered && listener->isEnabled() &&
            listener->getListenerID() == EventListenerTouchOneByOne::LISTENER_ID)
            return true;
    return false;
}

// Paused and disabled listeners count. Those removed during the current dispatch are still listed,
// so _registered has to be checked.
bool EventDispatcher::hasEventListener(const std::string& listenerID) const {
    auto it = _lists.find(listenerID);
    bool listed = false;
    if (it != _lists.end()) {
        for (const EventListener* l : it->second.fixed) listed = listed || l->_registered;
        for (const EventListener* l : it->second.sceneGraph) listed = listed || l->_registered;
    }
    // No such check is needed here, because unregister takes a listener out of _toAdd immediately.
    for (const EventListener* l : _toAdd) listed = listed || l->_listenerID == listenerID;
    return listed;
}

// ---- dispatch ----------------------------------------------------------------------------------

void EventDispatcher::endDispatch() {
    // A callback that dispatches another event takes the counter from 1 to 2 and back to 1; only
    // the step to 0 sweeps. Until then a listener added meanwhile stays out of nested dispatches
    // too.
    if (--_dispatching > 0) return;
    sweep();
}

// Removals must come before additions. A listener removed and added again in one dispatch is in
// both vectors, and eraseFrom would otherwise take out the new entry along with the old one.
void EventDispatcher::sweep() {
    std::vector<EventListener*> removed;
    removed.swap(_removed);
    for (EventListener* listener : removed) {
        auto it = _lists.find(listener->_listenerID);
        if (it != _lists.end()) {
            eraseFrom(it->second.fixed, listener);
            eraseFrom(it->second.sceneGraph, listener);
        }
        listener->release();
    }
    std::vector<EventListener*> added;
    added.swap(_toAdd);
    for (EventListener* listener : added) insertListener(listener);
}

// Builds the order for one event as a separate vector. With fixed priorities -2 and 3 and
// listeners on nodes drawn at positions 0 and 5, the result is -2, node 5, node 0, 3. The scene is
// walked again for each call, but only if the ID has scene-graph listeners.
std::vector<EventListener*> EventDispatcher::orderedListeners(const std::string& listenerID) {
    std::vector<EventListener*> ordered;
    auto it = _lists.find(listenerID);
    if (it == _lists.end()) return ordered;
    const ListenerList& list = it->second;
    for (EventListener* l : list.fixed)
        if (l->_fixedPriority < 0) ordered.push_back(l);
    if (!list.sceneGraph.empty()) {
        // Position of each node in drawing order; the node drawn last is asked first.
        std::unordered_map<const Node*, size_t> drawIndex;
        if (_sceneRoot) {
            size_t next = 0;
            _sceneRoot->walkInDrawingOrder([&](Node* node) { drawIndex[node] = next++; });
        }
        std::vector<std::pair<size_t, EventListener*>> byNode;
        // A listener whose node the walk did not reach is left out, and without a scene root that
        // applies to all scene-graph listeners.
        for (EventListener* l : list.sceneGraph) {
            auto found = drawIndex.find(l->_node);
            if (found != drawIndex.end()) byNode.emplace_back(found->second, l);
        }
        // The sort must be stable: listeners on one node share an index and keep the order in
        // which they were added.
        std::stable_sort(byNode.begin(), byNode.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& entry : byNode) ordered.push_back(entry.second);
    }
    for (EventListener* l : list.fixed)
        if (l->_fixedPriority > 0) ordered.push_back(l);
    // Keeps the listeners alive when a callback removes them and a sweep or pending removal drops
    // the registration's reference. Each call needs a matching releaseAll.
    for (EventListener* l : ordered) l->retain();
    return ordered;
}

// Asked right before each call and not when the order is built, so a callback that removes,
// disables or pauses a later listener takes effect within the same event.
bool EventDispatcher::isCallable(EventListener* listener) {
    return listener->_registered && listener->_enabled && !listener->_paused;
}

void EventDispatcher::releaseAll(const std::vector<EventListener*>& listeners) {
    for (EventListener* listener : listeners) listener->release();
}

void EventDispatcher::callListener(EventListener* listener, Event* event) {
    event->setCurrentTarget(listener->_node);
    // The callback may remove the node from its parent, which could otherwise delete it while its
    // own code runs. Fixed-priority listeners pass null, which RefGuard accepts.
    RefGuard keepNode(listener->_node);
    if (listener->_onEvent) listener->_onEvent(event);
}

// Touch events branch off first, since they go through claims and the touch callbacks instead of
// _onEvent.
void EventDispatcher::dispatchEvent(Event* event) {
    if (!_enabled || !event) return;
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }
    // For a custom event this refers to the name stored inside the event, so it stays valid only
    // as long as the event does.
    const std::string& listenerID = event->getType() == Event::Type::KEYBOARD
                                        ? EventListenerKeyboard::LISTENER_ID
                                        : static_cast<EventCustom*>(event)->getEventName();
    RefGuard keepEvent(event);
    beginDispatch();
    std::vector<EventListener*> listeners = orderedListeners(listenerID);
    for (EventListener* listener : listeners) {
        if (!isCallable(listener)) continue;
        callListener(listener, event);
        // The stop flag is tested after the call and not cleared here. An event object sent again
        // while still stopped reaches just one listener unless resetPropagation() is called first.
        if (event->isStopped()) break;
    }
    releaseAll(listeners);
    endDispatch();
}

// Runs synchronously with an event on the stack: userData may point to a local of the caller, but
// listeners must not keep the event pointer.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// One ordered list serves all touches of the event. Stopping the event also skips its remaining
// touches.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    RefGuard keepEvent(event);
    beginDispatch();
    std::vector<EventListener*> listeners = orderedListeners(EventListenerTouchOneByOne::LISTENER_ID);
    for (Touch* touch : event->getTouches()) {
        dispatchTouch(event, touch, listeners);
        if (event->isStopped()) break;
    }
    releaseAll(listeners);
    endDispatch();
}

// Offers one touch to the listeners. The began phase asks each in turn whether it wants the touch;
// later phases go only to listeners that claimed it.
void EventDispatcher::dispatchTouch(EventTouch* event, Touch* touch,
                                    const std::vector<EventListener*>& listeners) {
    using Code = EventTouch::EventCode;
    for (EventListener* listener : listeners) {
        if (!isCallable(listener)) continue;
        // The cast holds because the list was built for the touch listener ID.
        auto* one = static_cast<EventListenerTouchOneByOne*>(listener);
        event->setCurrentTarget(listener->_node);
        RefGuard keepNode(listener->_node);
        bool claimed = false;
        if (event->getEventCode() == Code::BEGAN) {
            claimed = one->onTouchBegan && one->onTouchBegan(touch, event);
            if (claimed) one->claim(touch);
        } else if (one->hasClaimed(touch)) {
            claimed = true;
            if (event->getEventCode() == Code::MOVED) {
                if (one->onTouchMoved) one->onTouchMoved(touch, event);
            } else {
                // The claim goes before the callback runs, so it is already gone whatever the
                // callback does.
                one->dropClaim(touch);
                auto& callback =
                    event->getEventCode() == Code::ENDED ? one->onTouchEnded : one->onTouchCancelled;
                if (callback) callback(touch, event);
            }
        }
        if (event->isStopped()) return;
        // Swallowing takes effect only together with a claim. If the front listener claims and
        // swallows a began touch, those behind it are never asked, hold no claim and so get none
        // of its later phases either.
        if (claimed && one->_swallowTouches) return;
    }
}

// ---- input -------------------------------------------------------------------------------------

void EventDispatcher::setInputEnabled(bool enabled) {
    // Read when the queue is drained, so it also affects input queued before the call.
    _inputEnabled = enabled;
}

// The queue has no lock, so the handle methods must be called on the thread that drains it.
void EventDispatcher::handleTouchesBegin(int id, const Vec2& location) {
    _inputQueue.push_back({QueuedInput::Kind::TOUCH_BEGAN, id, location});
}

void EventDispatcher::handleTouchesMove(int id, const Vec2& location) {
    _inputQueue.push_back({QueuedInput::Kind::TOUCH_MOVED, id, location});
}

void EventDispatcher::handleTouchesEnd(int id, const Vec2& location) {
    _inputQueue.push_back({QueuedInput::Kind::TOUCH_ENDED, id, location});
}

void EventDispatcher::handleTouchesCancel(int id, const Vec2& location) {
    _inputQueue.push_back({QueuedInput::Kind::TOUCH_CANCELLED, id, location});
}

void EventDispatcher::handleKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    // Id and location are placeholders; key entries use neither.
    QueuedInput input{QueuedInput::Kind::KEY, 0, Vec2::ZERO};
    input.key = keyCode;
    input.pressed = pressed;
    _inputQueue.push_back(input);
}

bool EventDispatcher::dispatchQueuedInput() {
    std::vector<QueuedInput> queue;
    // Input queued by a callback lands in the emptied member and waits for the next drain, which
    // also keeps this loop's vector unchanged.
    queue.swap(_inputQueue);
    if (queue.empty()) return false;
    for (const QueuedInput& input : queue) {
        // Evaluated per entry, because a callback may switch input off halfway through the queue.
        bool deliver = _enabled && _inputEnabled;
        switch (input.kind) {
            case QueuedInput::Kind::TOUCH_BEGAN:
                if (deliver) deliverTouch(input.id, input.location, EventTouch::EventCode::BEGAN);
                break;
            case QueuedInput::Kind::TOUCH_MOVED:
                if (deliver) deliverTouch(input.id, input.location, EventTouch::EventCode::MOVED);
                break;
            case QueuedInput::Kind::TOUCH_ENDED:
            case QueuedInput::Kind::TOUCH_CANCELLED: {
                auto code = input.kind == QueuedInput::Kind::TOUCH_ENDED ? EventTouch::EventCode::ENDED
                                                                         : EventTouch::EventCode::CANCELLED;
                if (deliver) deliverTouch(input.id, input.location, code);
                // Runs even when nothing is delivered. If touch 3 began and input is then switched
                // off, its end calls no listener but still takes the active count from 1 to 0.
                endTouch(input.id);
                break;
            }
            case QueuedInput::Kind::KEY:
                if (deliver) {
                    EventKeyboard event(input.key, input.pressed);
                    dispatchEvent(&event);
                }
                break;
        }
    }
    return true;
}

// Maps an input id to a Touch object that stays the same from began to the last phase, which is
// what lets listeners recognise it by address.
void EventDispatcher::deliverTouch(int id, const Vec2& location, EventTouch::EventCode phase) {
    auto it = _activeTouches.find(id);
    Touch* touch = nullptr;
    if (phase == EventTouch::EventCode::BEGAN) {
        // This invalidates the iterator, which is not used again on this path. The old touch ends
        // without a callback.
        if (it != _activeTouches.end()) endTouch(id);  // a lost touch-up: start afresh
        touch = Touch::create(id, location);
        touch->retain();
        _activeTouches[id] = touch;
    } else {
        if (it == _activeTouches.end()) return;  // began while input was off, or never seen
        touch = it->second;
        // Ended and cancelled phases move the touch too, so callbacks see the final location.
        touch->moveTo(location);
    }
    // A callback may call clearQueuedInput, which releases the map's reference while the touch is
    // still being delivered.
    RefGuard keepTouch(touch);
    EventTouch event(phase, {touch});
    dispatchEvent(&event);
}

// Forgets a touch without calling any listener. An unknown id does nothing, so it may follow a
// delivery that already ended the touch.
void EventDispatcher::endTouch(int id) {
    auto it = _activeTouches.find(id);
    if (it == _activeTouches.end()) return;
    Touch* touch = it->second;
    _activeTouches.erase(it);
    // No claim may outlive its touch: a new touch could reuse the address.
    auto found = _lists.find(EventListenerTouchOneByOne::LISTENER_ID);
    if (found != _lists.end()) {
        for (EventListener* l : found->second.sceneGraph)
            static_cast<EventListenerTouchOneByOne*>(l)->dropClaim(touch);
        for (EventListener* l : found->second.fixed)
            static_cast<EventListenerTouchOneByOne*>(l)->dropClaim(touch);
    }
    // Waiting listeners of all kinds share _toAdd, so the type is checked before the cast; the
    // lists above hold a single ID.
    for (EventListener* l : _toAdd)
        if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(l)->dropClaim(touch);
    // Released last, so the address cannot be reused while claims are still being compared with
    // it.
    touch->release();
}

// Drops queued input and active touches without sending ended or cancelled phases.
void EventDispatcher::clearQueuedInput() {
    _inputQueue.clear();
    // The ids are copied first because endTouch erases from the map.
    std::vector<int> ids;
    for (const auto& entry : _activeTouches) ids.push_back(entry.first);
    for (int id : ids) endTouch(id);
}

}  // namespace stage
