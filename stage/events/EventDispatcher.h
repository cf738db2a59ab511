#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/base/Vec2.h"
#include "stage/events/EventKeyboard.h"
#include "stage/events/EventTouch.h"

namespace stage {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;
class Touch;

// Delivers events to listeners. Order for each event: fixed priorities below 0 (lowest first), then
// scene-graph listeners front-most node first (the reverse of drawing order; a node's own listeners in
// the order they were added), then fixed priorities above 0. The dispatcher checks neither visibility
// nor hit areas; listeners do.
//
// Safe during dispatch: listeners added while an event is being dispatched take part from the next
// event on; removed ones are not called again; listeners and their nodes are retained while called.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained; it is paused while node is not in the running scene.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority 0 is the scene graph's own and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListener(const std::string& listenerID) const;
    // Whether a touch listener that is registered and enabled is attached to the node.
    bool hasTouchListenerFor(const Node* node) const;

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Everything off (no event is delivered).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Touch and key input off (custom events still go through); transitions use this.
    void setInputEnabled(bool enabled);
    bool isInputEnabled() const { return _inputEnabled; }

    // Input entry points for the runtime and the test harness, in design points (Director::convertToGL
    // maps frame pixels). They queue; the director delivers the queue at the start of the next frame.
    void handleTouchesBegin(int id, const Vec2& location);
    void handleTouchesMove(int id, const Vec2& location);
    void handleTouchesEnd(int id, const Vec2& location);
    void handleTouchesCancel(int id, const Vec2& location);
    void handleKey(EventKeyboard::KeyCode keyCode, bool pressed);
    // False when there was nothing queued.
    bool dispatchQueuedInput();
    void clearQueuedInput();
    size_t getActiveTouchCount() const { return _activeTouches.size(); }

    // The running scene, whose drawing order decides which scene-graph listener is asked first; the
    // director hands it down as scenes change (not retained).
    void setSceneRoot(Node* root) { _sceneRoot = root; }

  private:
    struct ListenerList {
        std::vector<EventListener*> fixed;  // sorted by priority, stable
        std::vector<EventListener*> sceneGraph;
    };
    struct QueuedInput {
        enum class Kind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, TOUCH_CANCELLED, KEY } kind;
        int id = 0;
        Vec2 location;
        EventKeyboard::KeyCode key = EventKeyboard::KeyCode::KEY_NONE;
        bool pressed = false;
    };

    bool registerListener(EventListener* listener);
    void insertListener(EventListener* listener);
    void unregister(EventListener* listener);
    void forEachListenerOfNode(Node* node, bool recursive, const std::function<void(EventListener*)>& fn);
    // The listeners for one listener ID in dispatch order, retained (release with releaseAll).
    std::vector<EventListener*> orderedListeners(const std::string& listenerID);
    static bool isCallable(EventListener* listener);
    static void releaseAll(const std::vector<EventListener*>& listeners);
    void callListener(EventListener* listener, Event* event);
    void dispatchTouchEvent(EventTouch* event);
    void dispatchTouch(EventTouch* event, Touch* touch, const std::vector<EventListener*>& listeners);
    void deliverTouch(int id, const Vec2& location, EventTouch::EventCode phase);
    void endTouch(int id);
    void beginDispatch() { ++_dispatching; }
    void endDispatch();
    void sweep();

    std::unordered_map<std::string, ListenerList> _lists;
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
    std::vector<EventListener*> _toAdd;
    std::vector<EventListener*> _removed;
    int _dispatching = 0;
    bool _enabled = true;
    bool _inputEnabled = true;
    std::vector<QueuedInput> _inputQueue;
    std::map<int, Touch*> _activeTouches;
    Node* _sceneRoot = nullptr;
};

}  // namespace stage
