/*
 * Runs actions on nodes. A node with actions has one element, found through a map, whose slots
 * hold the actions in the order they were added. Adding an action retains and starts it; update()
 * then steps it once per frame until it is done or removed. During update() a removal only empties
 * the slot, and sweep() closes the gaps afterwards, so the indices and element pointers held by
 * the step loops stay valid.
 */
#include "stage/scene/ActionManager.h"

#include <algorithm>

#include "stage/base/Log.h"
#include "stage/scene/Action.h"
#include "stage/scene/Node.h"

namespace stage {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logRefusal("action manager: addAction without an action or a target", "pass both");
        return;
    }
    Element* element = find(target);
    if (!element) {
        // Elements are allocated one by one, so pointers to them, in the map and in a running
        // step, stay good when this vector grows.
        _elements.push_back(std::make_unique<Element>());
        element = _elements.back().get();
        element->target = target;
        element->paused = paused;
        _byTarget[target] = element;
    }
    element->paused = paused;  // the target's state now
    if (action == _stepping) {
        // Run again from inside its own step (a call at its end, say): it starts over after the step.
        if (target == _steppingTarget)
            _restartStepping = true;
        else
            refuseSecondTarget();
        return;
    }
    auto owner = _owners.find(action);
    if (owner != _owners.end()) {
        if (owner->second == target)
            logRefusal("action manager: the action is already running on this node", "run a clone() instead");
        else
            refuseSecondTarget();
        return;
    }
    action->retain();
    _owners[action] = target;
    // The slot is filed before the start, so a startWithTarget() that asks the manager already
    // finds the action. Added between frames 7 and 8, it is stamped 7 and steps in frame 8; added
    // during frame 8, it is stamped 8 and waits for frame 9.
    element->slots.push_back({action, _tick});
    action->startWithTarget(target);
}

void ActionManager::refuseSecondTarget() {
    logRefusal("action manager: an action runs on one node at a time", "run a clone() on the second node");
}

void ActionManager::finishRemoved(Action* action) {
    // Stopped at once, also while its own step is on the stack (a call inside a sequence stopped it):
    // containers check their running state after each child, so the rest of the step does not run.
    // The step holds its own reference until it returns.
    if (action == _stepping) {
        _steppingRemoved = true;
        _restartStepping = false;  // the last call wins: stopped
    }
    // The owner entry goes before stop(), so a stop() that runs the action again is not refused.
    // The release comes last, as it may drop the final reference.
    _owners.erase(action);
    action->stop();
    action->release();
}

void ActionManager::removeMatching(const Node* target, const std::function<bool(const Action*)>& match,
                                   bool firstOnly) {
    Element* element = find(target);
    if (!element) return;
    std::vector<Action*> removed;
    for (Slot& slot : element->slots) {
        if (!slot.action || !match(slot.action)) continue;
        removed.push_back(slot.action);
        slot.action = nullptr;
        if (firstOnly) break;
    }
    // Outside a frame the gaps close now, which can destroy element; nothing below may use it.
    if (!_updating) sweep();
    // Stopped after the bookkeeping, so a stop() may start or stop actions again.
    for (Action* action : removed) finishRemoved(action);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The search goes by the original target; if that is null or has no element, the call does
    // nothing.
    removeMatching(
        action->getOriginalTarget(), [action](const Action* a) { return a == action; }, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeMatching(
        target, [](const Action*) { return true; }, false);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeMatching(
        target, [tag](const Action* a) { return a->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeMatching(
        target, [tag](const Action* a) { return a->getTag() == tag; }, false);
}

void ActionManager::removeAllActions() {
    // The targets are copied first, since each removal may sweep _elements.
    std::vector<Node*> targets;
    for (const auto& element : _elements)
        if (element->target) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                             [](const Slot& slot) { return slot.action != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& element : _elements) count += getNumberOfRunningActionsInTarget(element->target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // Without an element nothing is stored; the paused state then comes with the next addAction().
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::forgetTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (Slot& slot : element->slots) {
        if (!slot.action) continue;
        Action* action = slot.action;
        slot.action = nullptr;
        _owners.erase(action);
        action->release();
    }
    _byTarget.erase(target);
    // While an update runs, the element stays behind without a target, because stepElement() may
    // still hold it; sweep() drops it later.
    element->target = nullptr;
    if (!_updating) sweep();
}

void ActionManager::update(float dt) {
    // The tick rises before the first step, so whatever is added from here on carries this frame's
    // number and is passed over.
    ++_tick;
    _updating = true;
    _stepsLastUpdate = 0;
    _finiteStepsLastUpdate = 0;
    // Indexed, with the size read anew each time, because a step may append elements.
    for (size_t i = 0; i < _elements.size(); ++i) {
        Element* element = _elements[i].get();
        if (element->target && !element->paused) stepElement(element, dt);
    }
    _updating = false;
    sweep();
}

void ActionManager::stepElement(Element* element, float dt) {
    // The target lives at least until its actions of this frame have run, even if one removes it.
    RefGuard keepTarget(element->target);
    for (size_t j = 0; j < element->slots.size(); ++j) {
        // Asked before each slot: the previous action may have paused the target or had it
        // forgotten.
        if (element->paused || !element->target) return;
        const Slot& slot = element->slots[j];
        if (slot.action && slot.addedTick != _tick) stepAction(element, j, dt);
    }
}

void ActionManager::stepAction(Element* element, size_t index, float dt) {
    Action* action = element->slots[index].action;
    // Keeps the action alive through its own removal, and between the release() and a restart
    // below.
    RefGuard keepAction(action);
    ++_stepsLastUpdate;
    if (!action->isLooping() && !element->target->isAmbient()) ++_finiteStepsLastUpdate;
    _stepping = action;
    _steppingTarget = element->target;
    _steppingRemoved = false;
    _restartStepping = false;
    action->step(dt);
    _stepping = nullptr;
    _steppingTarget = nullptr;
    bool restart = _restartStepping;
    _restartStepping = false;
    // The slot is read again by index, because a step that adds actions can move the vector. New
    // slots go to the back, so this index holds the same action or null. forgetTarget() empties it
    // without setting _steppingRemoved, hence both tests.
    bool stillHere = !_steppingRemoved && element->slots[index].action == action;
    if (stillHere && (action->isDone() || restart)) {
        // Slot and owner are cleared so that the addAction() below takes the action as one that is
        // not running.
        element->slots[index].action = nullptr;
        _owners.erase(action);
        action->stop();
        action->release();
    }
    // Started again as a new run; its first step comes on the next frame.
    if (restart && element->target) addAction(action, element->target, element->paused);
}

void ActionManager::sweep() {
    for (auto& element : _elements) {
        auto& slots = element->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.action; }),
                    slots.end());
        // An element left without actions loses its map entry, and its paused flag with it.
        if (slots.empty() && element->target) {
            _byTarget.erase(element->target);
            element->target = nullptr;
        }
    }
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [](const std::unique_ptr<Element>& element) { return !element->target; }),
                    _elements.end());
}

}  // namespace stage
