#include "stage/actions/Sequence.h"

#include <cstddef>

#include "stage/actions/ActionSupport.h"
#include "stage/actions/DelayTime.h"
#include "stage/base/Create.h"

namespace stage {

Sequence* Sequence::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions) {
        if (!action) break;
        list.push_back(action);
    }
    return create(list);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    // A lone action gets an empty partner so that it is still started, finished and stopped.
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    FiniteTimeAction* chain = actions[0];
    for (size_t i = 1; i < actions.size() && chain; ++i) chain = createWithTwoActions(chain, actions[i]);
    return static_cast<Sequence*>(chain);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    auto* sequence = new Sequence();
    return makeAutoreleased(sequence, [&](auto* a) { return a->initWithTwoActions(one, two); });
}

bool Sequence::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return false;
    float total = one->getDuration() + two->getDuration();
    // A sequence of zero length hands its whole (single) update to the second child.
    _split = total > 0 ? one->getDuration() / total : 1;
    one->retain();
    two->retain();
    _actions[0] = one;
    _actions[1] = two;
    return initWithDuration(total);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions)
        if (action) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _last = -1;
    _runningChild = -1;
    _lastAtEnd = false;
    _running = true;
}

void Sequence::_startChild(int index) {
    _runningChild = index;
    _actions[index]->startWithTarget(getTarget());
}

void Sequence::_stopChild(int index) {
    if (_runningChild != index) return;
    _runningChild = -1;
    _actions[index]->stop();
}

// Gives the child its end (1 forwards, 0 backwards) and stops it; false when that stopped this
// sequence (a call removed its target, say).
bool Sequence::_finishChild(int index, float end) {
    bool alreadyThere = end >= 1 && _last == index && _lastAtEnd;
    if (!alreadyThere) _actions[index]->update(end);
    if (!_running) return false;
    _stopChild(index);
    return _running;
}

void Sequence::update(float t) {
    if (!_running) return;
    int found = t < _split ? 0 : 1;
    float childTime;
    if (found == 0)
        childTime = _split > 0 ? t / _split : 1;
    else
        childTime = _split >= 1 ? 1 : (t - _split) / (1 - _split);

    if (found == 1 && _last != 1) {
        if (_last == -1) _startChild(0);
        if (!_finishChild(0, 1)) return;
    } else if (found == 0 && _last == 1) {
        // Time runs backwards (a reversed timeline): the second child goes back to its start.
        if (!_finishChild(1, 0)) return;
    }
    if (found == _last && _lastAtEnd) return;
    if (found != _last) _startChild(found);
    _last = found;
    _lastAtEnd = childTime >= 1;
    _actions[found]->update(childTime);
}

void Sequence::stop() {
    _running = false;
    if (_runningChild >= 0) _stopChild(_runningChild);
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    return createWithTwoActions(detail::cloneAs(_actions[0]), detail::cloneAs(_actions[1]));
}

Sequence* Sequence::reverse() const {
    FiniteTimeAction* two = detail::reverseAs(_actions[1]);
    FiniteTimeAction* one = detail::reverseAs(_actions[0]);
    if (!one || !two) return nullptr;
    return createWithTwoActions(two, one);
}

}  // namespace stage
