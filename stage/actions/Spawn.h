#pragma once

#include <initializer_list>
#include <vector>

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Runs actions at the same time, built as nested pairs; lasts as long as the longest child, and a
// shorter child is padded with a delay so it holds its end value. Children update in order, so for
// the same property the later child wins.
class Spawn : public ActionInterval {
  public:
    // Spawn::create(a, b, c, nullptr); the list ends at the first nullptr.
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return createWithList({first, more...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;  // nullptr when a child has no reverse

  protected:
    Spawn() = default;

  private:
    static Spawn* createWithList(std::initializer_list<FiniteTimeAction*> actions);
    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
    bool _running = false;
};

}  // namespace stage
