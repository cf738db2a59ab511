/*
 * Runs two actions side by side by handing both the same progress value. Longer lists are folded
 * into nested pairs, so each object holds two children. Since both children share one t, they must
 * have equal durations, which the init step ensures by padding the shorter one. The running flag
 * set at start gates update and the stopping of the children.
 */
#include "stage/actions/Spawn.h"

#include <cstddef>

#include "stage/actions/ActionSupport.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"

namespace stage {

Spawn* Spawn::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions) {
        if (!action) break;
        list.push_back(action);
    }
    return create(list);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    // A lone action is paired with an empty delay so that the result is still a Spawn.
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    FiniteTimeAction* group = actions[0];
    // Folds to the left: a, b, c becomes ((a, b), c). A failed pair leaves group null, which ends
    // the loop and is returned.
    for (size_t i = 1; i < actions.size() && group; ++i) group = createWithTwoActions(group, actions[i]);
    return static_cast<Spawn*>(group);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    auto* spawn = new Spawn();
    return makeAutoreleased(spawn, [&](auto* a) { return a->initWithTwoActions(one, two); });
}

bool Spawn::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return false;
    float d1 = one->getDuration(), d2 = two->getDuration();
    // With durations 3 and 1, the second child becomes a sequence of itself and a 2 second delay.
    if (d1 > d2)
        two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    else if (d2 > d1)
        one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    // Retained only after padding, so the members own the wrapped action; the destructor releases
    // these references.
    one->retain();
    two->retain();
    _one = one;
    _two = two;
    return initWithDuration(d1 > d2 ? d1 : d2);
}

Spawn::~Spawn() {
    if (_one) _one->release();
    if (_two) _two->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _running = true;
    _one->startWithTarget(target);
    _two->startWithTarget(target);
}

void Spawn::update(float t) {
    if (!_running) return;
    _one->update(t);
    // Checked again because the first child's update may have stopped this spawn.
    if (_running) _two->update(t);
}

void Spawn::stop() {
    if (_running) {
        _running = false;
        _one->stop();
        _two->stop();
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return createWithTwoActions(detail::cloneAs(_one), detail::cloneAs(_two));
}

Spawn* Spawn::reverse() const {
    FiniteTimeAction* one = detail::reverseAs(_one);
    FiniteTimeAction* two = detail::reverseAs(_two);
    if (!one || !two) return nullptr;
    return createWithTwoActions(one, two);
}

}  // namespace stage
