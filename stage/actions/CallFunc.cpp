#include "stage/actions/CallFunc.h"

#include <utility>

namespace stage {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

CallFunc::CallFunc(std::function<void()> function) : _function(std::move(function)) {}

void CallFunc::update(float) {
    if (!_function) return;
    // The call may stop or remove whatever owns this action; stay alive until it returns.
    retain();
    _function();
    release();
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

}  // namespace stage
