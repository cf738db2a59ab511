#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stage/base/AffineTransform.h"
#include "stage/base/Color.h"
#include "stage/base/Rect.h"
#include "stage/base/Ref.h"
#include "stage/base/Size.h"
#include "stage/base/Vec2.h"
#include "stage/scene/SceneChanges.h"

namespace stage {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Touch;

// An element of the scene tree. Children are kept sorted by (local z-order, order of arrival), which is
// the drawing order; a parent retains its children.
//
// Lifetime rules that keep callbacks safe: the tree is walked over retained snapshots, so a node may
// remove itself, a sibling or its parent from inside onEnter/onExit, an action, a scheduled callback
// or a touch callback. A node that leaves the running scene pauses its actions, schedules and
// listeners (they resume when it enters again); cleanup() ends them for good.
//
// Opacity and colour pass to children only where cascading is switched on (off by default).
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();

    // Children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Moves the child on top of its siblings of equal z.
    void reorderChild(Node* child, int localZOrder);

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    // Geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // Appearance
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // Decoration made again and again by a looping animation or a repeating schedule (a sparkle every
    // few seconds): its own actions, though each ends, count as looping ones for the idle pace.
    void setAmbient(bool ambient) { _ambient = ambient; }
    bool isAmbient() const { return _ambient; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    // Called with the parent's displayed value (255 / white when the parent does not cascade).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Identity
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // Retained. Holding an ancestor here makes a cycle; hold a plain pointer elsewhere instead.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // Transforms and conversions (design points)
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content box in the parent's space.
    Rect getBoundingBox() const;

    // Life cycle: overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // Scheduling (keys are per node)
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Actions, schedules and listeners of this node only. Work added while paused starts paused.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Drawing: children with z < 0, the node itself, then the other children. Hidden nodes and their
    // subtrees are skipped.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Calls visitor on every node of the subtree in drawing order (self included), hidden ones too.
    // The visitor must not change the tree.
    virtual void walkInDrawingOrder(const std::function<void(Node*)>& visitor);

    ~Node() override;

  protected:
    Node();

    // Retained copy of the children, for walks that call out to code which may change the tree.
    std::vector<Node*> retainedChildren() const;
    static void releaseAll(const std::vector<Node*>& nodes);
    void detachChild(Node* child, bool cleanup);
    static void exitNode(Node* node);
    void insertChild(Node* child, int localZOrder);
    void markTransformDirty() {
        _transformDirty = true;
        SceneChanges::note();
    }
    AffineTransform computeNodeToParentTransform() const;
    // New actions, schedules and listeners wait while this is true.
    bool isWorkPaused() const { return !_running || _paused; }

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    float _skewX = 0.f;
    float _skewY = 0.f;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    bool _visible = true;
    bool _ambient = false;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    int _tag = INVALID_TAG;
    std::string _name;
    Ref* _userObject = nullptr;
    void* _userData = nullptr;

    bool _running = false;
    bool _paused = false;
    bool _transitionFinished = false;
    bool _exiting = false;

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
};

}  // namespace stage
