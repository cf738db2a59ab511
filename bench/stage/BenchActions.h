/*
 * Builds an endless out, back and pause loop for a node from small nested actions. Time enters at
 * Forever, whose step feeds the inner action; Steps turns its own progress into the progress of
 * one child and updates that child, and Move sets the node's position from it. Each create returns
 * an autoreleased object, so Steps and Forever retain the actions they are given and release them
 * when destroyed.
 */
#pragma once

// The benchmark's per-node action: RepeatForever(Sequence(MoveBy, MoveBy, DelayTime)), built from small
// local classes on the engine's interval base.

#include <vector>

#include "stage/base/Vec2.h"
#include "stage/scene/ActionInterval.h"
#include "stage/scene/Node.h"

namespace benchactions {

class Move : public stage::ActionInterval {
  public:
    static Move* create(float duration, const stage::Vec2& delta) {
        auto* a = new Move();
        a->initWithDuration(duration);
        a->_delta = delta;
        a->autorelease();
        return a;
    }
    Move* clone() const override { return create(_duration, _delta); }
    void startWithTarget(stage::Node* target) override {
        ActionInterval::startWithTarget(target);
        // Read at start, not at creation, so a Move begins where the one before it left the node.
        // Update works from this fixed point, so rounding errors do not add up over the frames.
        _start = target->getPosition();
    }
    void update(float t) override { _target->setPosition(_start + _delta * t); }

  private:
    stage::Vec2 _delta, _start;
};

class Wait : public stage::ActionInterval {
  public:
    static Wait* create(float duration) {
        auto* a = new Wait();
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    Wait* clone() const override { return create(_duration); }
    void update(float) override {}
};

// Children one after another; each is started when reached and finished with update(1).
class Steps : public stage::ActionInterval {
  public:
    static Steps* create(std::vector<stage::ActionInterval*> children) {
        auto* a = new Steps();
        float total = 0.f;
        for (auto* c : children) {
            c->retain();
            total += c->getDuration();
        }
        a->initWithDuration(total);
        a->_children = std::move(children);
        a->autorelease();
        return a;
    }
    ~Steps() override {
        for (auto* c : _children) c->release();
    }
    Steps* clone() const override {
        std::vector<stage::ActionInterval*> copies;
        for (auto* c : _children) copies.push_back(c->clone());
        return create(copies);
    }
    void startWithTarget(stage::Node* target) override {
        ActionInterval::startWithTarget(target);
        _current = -1;
    }
    // With children of 0.5, 0.5 and 0.25, t = 0.6 makes now 0.75, which is halfway through the
    // second child. The last child also takes t = 1, when now is no longer below its end, and a
    // child without duration goes straight to 1.
    void update(float t) override {
        float now = t * _duration, begin = 0.f;
        for (int i = 0; i < static_cast<int>(_children.size()); ++i) {
            float d = _children[i]->getDuration(), end = begin + d;
            if (now < end || i + 1 == static_cast<int>(_children.size())) {
                enter(i);
                _children[i]->update(d > 0.f ? std::min(1.f, (now - begin) / d) : 1.f);
                return;
            }
            begin = end;
        }
    }
    void stop() override {
        if (_current >= 0) _children[_current]->stop();
        _current = -1;
        ActionInterval::stop();
    }

  private:
    // Finishes each child passed over, so a long frame from the first child into the third still
    // applies the second one's whole move. It only goes forward; startWithTarget resets _current
    // for a new round.
    void enter(int index) {
        while (_current < index) {
            if (_current >= 0) {
                _children[_current]->update(1.f);
                _children[_current]->stop();
            }
            ++_current;
            _children[_current]->startWithTarget(_target);
        }
    }
    std::vector<stage::ActionInterval*> _children;
    int _current = -1;
};

class Forever : public stage::ActionInterval {
  public:
    static Forever* create(stage::ActionInterval* inner) {
        auto* a = new Forever();
        a->initWithDuration(0.f);
        inner->retain();
        a->_inner = inner;
        a->autorelease();
        return a;
    }
    ~Forever() override { _inner->release(); }
    Forever* clone() const override { return create(_inner->clone()); }
    bool isDone() const override { return false; }
    void startWithTarget(stage::Node* target) override {
        ActionInterval::startWithTarget(target);
        _inner->startWithTarget(target);
    }
    void step(float dt) override {
        _inner->step(dt);
        if (_inner->isDone()) {
            // Time past the end is carried into the next round, so the loop does not fall behind:
            // 1.26 elapsed of 1.25 passes on 0.01.
            float over = _inner->getElapsed() - _inner->getDuration();
            _inner->startWithTarget(_target);
            _inner->step(0.f);
            _inner->step(over);
        }
    }
    void stop() override {
        _inner->stop();
        ActionInterval::stop();
    }

  private:
    stage::ActionInterval* _inner = nullptr;
};

// Odd i moves right first, even i left. The two moves cancel out, so the rounds of 1.25 do not
// carry the node away.
inline stage::Action* busyLoop(int i) {
    float side = (i % 2) ? 1.f : -1.f;
    return Forever::create(
        Steps::create({Move::create(0.5f, stage::Vec2(10.f * side, 0.f)),
                       Move::create(0.5f, stage::Vec2(-10.f * side, 0.f)), Wait::create(0.25f)}));
}

}  // namespace benchactions
