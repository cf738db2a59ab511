#include "stage/actions/CallFuncN.h"

#include <utility>

namespace stage {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN(std::move(function));
    action->autorelease();
    return action;
}

CallFuncN::CallFuncN(std::function<void(Node*)> function) : _function(std::move(function)) {}

void CallFuncN::update(float) {
    if (!_function) return;
    // The call may stop or remove whatever owns this action; stay alive until it returns.
    retain();
    _function(getTarget());
    release();
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

}  // namespace stage
