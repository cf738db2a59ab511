#pragma once

#include "stage/base/Ref.h"

namespace stage {

class Node;

// Something that changes a node over time. The action manager steps the top-level action once per
// frame; containers drive their children through update(t). The timed bases are FiniteTimeAction,
// ActionInterval and ActionInstant (one header each).
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // nullptr when the action has no reverse.
    virtual Action* reverse() const;
    virtual bool isDone() const;
    // An animation that runs until it is removed (it never ends by itself). Frames in which only such
    // animations run (or those of ambient nodes, see Node::setAmbient) may be drawn at the idle pace.
    virtual bool isLooping() const { return false; }
    // Captures what the action needs from the target at this moment.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends, whether it completed or was stopped early.
    virtual void stop();
    virtual void step(float dt);
    // t is normalised time, 0..1 (easing may leave that range).
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    unsigned getFlags() const { return _flags; }
    void setFlags(unsigned flags) { _flags = flags; }

  protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    unsigned _flags = 0;
};

}  // namespace stage
