#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace stage {

class Action;
class Node;

// Steps the running actions of every node once per frame, in the order they were started per node.
//
// Safe by design against what actions do to the manager while they run: an action may remove its
// own target or the target's parent, stop itself or every action of its target, or start new ones.
// Removed entries are only marked during a frame and swept after it; the target and the action are
// retained while the action steps; an action stopped while it is stepping gets its stop() at once,
// so a sequence, spawn or repeat does not go on with the rest of that step. Actions started during a
// frame take their first step on the next frame.
// Removing an action early calls its stop(), like completing it does. An action runs on one node at a
// time (running it on a second is refused: run a clone); run again on its node from inside its own
// step, it starts over after that step.
class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on target at once (it captures the target's state now).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // Action steps taken by the last update().
    unsigned getStepsLastUpdate() const { return _stepsLastUpdate; }
    // Of those, steps of actions that end by themselves (not looping ones).
    unsigned getFiniteStepsLastUpdate() const { return _finiteStepsLastUpdate; }

    // For the target's destructor: drops its actions without stop() (there is nothing left to restore).
    void forgetTarget(Node* target);

  private:
    struct Slot {
        Action* action;
        uint64_t addedTick;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void stepElement(Element* element, float dt);
    void stepAction(Element* element, size_t index, float dt);
    void removeMatching(const Node* target, const std::function<bool(const Action*)>& match, bool firstOnly);
    void finishRemoved(Action* action);
    static void refuseSecondTarget();
    void sweep();

    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    uint64_t _tick = 0;
    bool _updating = false;
    // Which node each running action runs on: an action has one target (a second one needs a clone).
    std::unordered_map<const Action*, Node*> _owners;
    Action* _stepping = nullptr;
    Node* _steppingTarget = nullptr;
    bool _steppingRemoved = false;
    bool _restartStepping = false;
    unsigned _stepsLastUpdate = 0;
    unsigned _finiteStepsLastUpdate = 0;
};

}  // namespace stage
