#pragma once

#include <initializer_list>
#include <vector>

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Runs actions one after another, built as nested pairs ((a, b), c)... A child is started when
// reached and is finished with update(1) and stopped before the next one starts, even when one big
// step jumps over it, so every instant child fires exactly once and in order.
class Sequence : public ActionInterval {
  public:
    // Sequence::create(a, b, c, nullptr); the list ends at the first nullptr.
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createWithList({first, more...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;  // nullptr when a child has no reverse

  protected:
    Sequence() = default;

  private:
    static Sequence* createWithList(std::initializer_list<FiniteTimeAction*> actions);
    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    void _startChild(int index);
    void _stopChild(int index);
    bool _finishChild(int index, float end);

    FiniteTimeAction* _actions[2] = {nullptr, nullptr};
    float _split = 1;
    int _last = -1;           // the child that got the last update, -1 before the first
    int _runningChild = -1;   // started and not yet stopped
    bool _lastAtEnd = false;  // the last update of _last was its end: instant children fire once
    bool _running = false;
};

}  // namespace stage
