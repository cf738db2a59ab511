/*
 * Implements the scene tree: child ownership and order, transforms, inherited opacity and colour,
 * the enter and exit life cycle, and drawing. insertChild keeps _children sorted by z and then
 * arrival, and visit relies on that to draw negative-z children behind their parent. Entering and
 * exiting travel down the tree, resuming or pausing the schedules, actions and listeners that the
 * Director's services hold with the node as target. Hooks may edit the tree during these walks, so
 * the life cycle methods work on retained snapshots and check each child's parent again before
 * calling it.
 */
#include "stage/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/Touch.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Action.h"
#include "stage/scene/ActionManager.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scheduler.h"

namespace stage {

namespace {
// Stamped on a child when it is added or reordered: equal z keeps insertion order.
unsigned g_nextOrderOfArrival = 1;

constexpr float kPi = 3.14159265358979323846f;

float radians(float degrees) {
    return degrees * kPi / 180.f;
}

// Strict ordering for the sorted child list: lower z first, then earlier arrival. Children with
// (z, arrival) of (0, 7), (-1, 9) and (0, 3) end up as (-1, 9), (0, 3), (0, 7).
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    // A node that fails init has not been autoreleased yet, so it is deleted directly. On success
    // the pool holds the creating reference, and the caller must retain the node or add it to a
    // parent to keep it.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The three services are fetched once, and the action, schedule and listener calls below go
// through these members.
Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher()) {}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Whatever still points at this node must forget it before the memory goes.
    _actionManager->forgetTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    // A child may outlive this node if someone else retains it, so its parent pointer is cleared
    // before the reference taken in addChild is given back. No exit hooks or cleanup run for the
    // children here.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    if (_userObject) _userObject->release();
}

// ---- children ----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Uses the z already stored on the child, which setLocalZOrder can set before the child has a
    // parent.
    if (child) addChild(child, child->_localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

// The other overloads end here. A refused child is left as it was, except that the tag or name
// overload has already changed its tag or name.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->_parent) {
        logRefusal("node: addChild of a node that already has a parent", "call removeFromParent first");
        return;
    }
    // The walk starts at this node itself, so adding a node to itself is refused as well as adding
    // one of its ancestors. A cycle would make the upward and downward walks endless.
    for (const Node* n = this; n; n = n->_parent) {
        if (n == child) {
            logRefusal("node: addChild would make a node its own ancestor",
                       "add it to a node outside its subtree");
            return;
        }
    }
    // This reference belongs to the parent and is released in detachChild or in the destructor.
    child->retain();
    child->_parent = this;
    insertChild(child, localZOrder);
    // Brings the child's displayed values in line with its new parent before its onEnter can run.
    if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
    if (_running) {
        // The child's onEnter may remove it from this node, so the guard keeps it alive for the
        // parent check that follows.
        RefGuard keep(child);
        child->onEnter();
        // If this node's transition is still under way, the child gets this call later, from the
        // parent's own onEnterTransitionDidFinish.
        if (_transitionFinished && child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    SceneChanges::note();
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_nextOrderOfArrival++;
    // The newest arrival goes after every sibling of the same or lower z.
    auto pos = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(pos, child);
}

// The parent's reference carries over from erase to insert, so the child is neither retained nor
// released, and no exit or enter hooks run. A fresh arrival number is stamped even when z is
// unchanged: with A and B both at 0, reordering A to 0 gives B, A.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

// Exits the child if it is running, cleans it up if asked, then unlinks it and drops the parent's
// reference. Without cleanup its actions and schedules stay with the services, so it can be added
// elsewhere and carry on.
void Node::detachChild(Node* child, bool cleanup) {
    // The release at the end may drop the last reference other than this one, and the hooks may
    // drop references too.
    RefGuard keep(child);
    // Asked of the child, not of this node: while this node exits, its children still run.
    if (child->_running && !child->_exiting) {
        child->onExitTransitionDidStart();
        exitNode(child);
    }
    if (cleanup) child->cleanup();
    // The exit hooks may already have moved the child.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    SceneChanges::note();
    child->_parent = nullptr;
    // Passing 255 gives the child back its own opacity, since real * 255 / 255 is real; white does
    // the same for colour.
    if (_cascadeOpacity) child->updateDisplayedOpacity(255);
    if (_cascadeColor) child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Removal hooks can change _children, so the loop runs over a snapshot and skips children that
    // have already left. A child added by a hook during the loop is not in the snapshot and stays.
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->_parent == this) detachChild(child, cleanup);
    releaseAll(children);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Looks at direct children only. When several share a tag, the first in drawing order is returned,
// so the lowest z wins, then the earliest arrival.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

// Returns a copy of the list in which each node carries an extra reference, so hooks may remove or
// release children while a caller loops. Each call must be paired with releaseAll on the same
// vector, or the nodes leak.
std::vector<Node*> Node::retainedChildren() const {
    for (Node* child : _children) child->retain();
    return _children;
}

void Node::releaseAll(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) node->release();
}

// Visits the subtree back to front, as visit does, but includes invisible nodes. Children at z -1,
// 0 and 2 give the order -1, this node, 0, 2. The live list is walked without retaining, so the
// visitor must not add, remove or reorder nodes.
void Node::walkInDrawingOrder(const std::function<void(Node*)>& visitor) {
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->walkInDrawingOrder(visitor);
    visitor(this);
    for (; i < _children.size(); ++i) _children[i]->walkInDrawingOrder(visitor);
}

// ---- geometry ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

// An anchor of (0.5, 0.5) on a 200 x 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    // The anchor offset in points depends on the size, so a resize changes the transform as well.
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

// With size 200 x 100, anchor (0.5, 0.5), position (10, 20) and no rotation, scale or skew, the
// lower-left corner lands at (-90, -30) in the parent. With the anchor ignored for position it
// lands at (10, 20), yet rotation and scale still turn about the anchor. Steps that would multiply
// by the identity are skipped.
AffineTransform Node::computeNodeToParentTransform() const {
    // M = T(position) · R(−rotation) · S(scale) · K(skew) · T(−anchor); with the anchor ignored for
    // position, T(position + anchor) replaces T(position).
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 translate = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    AffineTransform m = AffineTransform::translation(translate.x, translate.y);
    if (_rotation != 0.f) m = m * AffineTransform::rotation(-radians(_rotation));
    if (_scaleX != 1.f || _scaleY != 1.f) m = m * AffineTransform::scaling(_scaleX, _scaleY);
    if (_skewX != 0.f || _skewY != 0.f)
        m = m * AffineTransform(1.f, std::tan(radians(_skewY)), std::tan(radians(_skewX)), 1.f, 0.f, 0.f);
    if (anchor != Vec2::ZERO) m = m * AffineTransform::translation(-anchor.x, -anchor.y);
    return m;
}

// Rebuilds the cached matrix on the first read after a setter marked it dirty. The cache holds
// only the step to the parent, so moving an ancestor does not make it stale.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        _transform = computeNodeToParentTransform();
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point goes through the nearest parent first
    // and the root last. Nothing is cached here: the cost grows with the depth of the node.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point instead of the lower-left corner: with the anchor at (100, 50),
// the node-space point (120, 60) becomes (20, 10).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// The result is in the parent's space and covers this node's own content size, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// ---- appearance --------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (_visible != visible) SceneChanges::note();
    _visible = visible;
}

// Keeps the requested value apart from the displayed one, so a parent can fade out and back
// without loss. Opacity 128 under a cascading parent displayed at 128 shows as 128 * 128 / 255 =
// 64.
void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    SceneChanges::note();
    // The product is computed as int, so 255 * 255 does not overflow before the division brings it
    // back to 0..255.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // Without cascading, the children do not depend on this value and the walk stops here.
    if (_cascadeOpacity)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

// The same scheme as opacity, for each channel: a real value of 200 under a parent value of 100
// displays 200 * 100 / 255 = 78. White leaves the colour unchanged.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    SceneChanges::note();
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColor)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Turning the cascade off hands the children 255, so they return to their own opacity instead
    // of keeping the last inherited one.
    uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passed);
}

void Node::setUserObject(Ref* object) {
    // Retaining first matters when the same object is set again: releasing first could destroy it
    // before it is stored.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// ---- life cycle --------------------------------------------------------------------------------

void Node::onEnter() {
    // Cleared on each entry, so a child added before the transition ends does not get the finish
    // call early from addChild.
    _transitionFinished = false;
    // Running before the children enter, so a node added to this one meanwhile (by a child's onEnter)
    // enters from addChild; its work waits, paused, until resume() below.
    _running = true;
    std::vector<Node*> children = retainedChildren();
    // A child that was moved away by a sibling's onEnter is skipped. One added meanwhile is
    // missing from the snapshot but has entered through addChild, so it does not enter twice.
    for (Node* child : children)
        if (child->_parent == this) child->onEnter();
    releaseAll(children);
    resume();
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    releaseAll(children);
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
    releaseAll(children);
}

// Stops this node's own work first, then exits the children. As _running is already false when
// they exit, a child added by one of their hooks does not enter.
void Node::onExit() {
    pause();
    _running = false;
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->_parent == this) exitNode(child);
    releaseAll(children);
}

void Node::exitNode(Node* node) {
    // An onExit that removes its own node (or has the parent remove all children) before calling the
    // base onExit comes back here: that node is leaving already, so it is only detached.
    if (node->_exiting) return;
    // The flag is set only around onExit, and detachChild reads it too. The caller must hold a
    // reference to the node, because the flag is written again after a hook that may have removed
    // it.
    node->_exiting = true;
    node->onExit();
    node->_exiting = false;
}

// Drops the actions, schedules and listeners of the whole subtree, but leaves the children
// attached. Unlike pause, nothing is left to resume, so a node that is to be used again must set
// up its work anew.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    _eventDispatcher->removeEventListenersForTarget(this);
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->_parent == this) child->cleanup();
    releaseAll(children);
}

// Affects this node only; onExit reaches the descendants by exiting each child, which pauses
// itself in turn.
void Node::pause() {
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

// ---- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // A null action is ignored, and otherwise the same pointer comes back so the caller can keep
    // it for stopAction.
    if (!action) return nullptr;
    // Actions of a node outside the running scene wait, paused, until it enters.
    _actionManager->addAction(action, this, isWorkPaused());
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling --------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    _scheduler->scheduleUpdate(this, priority, isWorkPaused());
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.f, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

// The other schedule forms and scheduleOnce end here, differing only in interval, repeat count and
// delay. A callback scheduled while the node's work is paused starts out paused, as actions do.
void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    _scheduler->schedule(std::move(callback), static_cast<Ref*>(this), interval, repeat, delay,
                         isWorkPaused(), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    // The cast is needed because this query is const while the scheduler is handed a non-const
    // target.
    return _scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

// ---- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Hiding a node hides its whole subtree, since the children are reached only from here.
    if (!_visible) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // Index walk with retained children: a draw hook that edits the tree cannot free what is walked.
    size_t i = 0;
    // The list is sorted, so this loop stops at the first child with z of 0 or more, and the
    // second loop goes on from the same index. Children at z -2, 0 and 1 are drawn as -2, this
    // node, 0, 1.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        Node* child = _children[i];
        RefGuard keep(child);
        child->visit(renderer, world, parentFlags);
    }
    // Drawn between the two loops, so negative-z children lie behind this node and the others in
    // front of it.
    draw(renderer, world, parentFlags);
    for (; i < _children.size(); ++i) {
        Node* child = _children[i];
        RefGuard keep(child);
        child->visit(renderer, world, parentFlags);
    }
}

void Node::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    (void)renderer;
    (void)transform;
    (void)flags;
}

}  // namespace stage
