#pragma once

#include <cstdint>

#include "stage/scene/Action.h"

namespace stage {
namespace detail {

// clone() and reverse() are declared on Action; containers keep the more precise type of their parts.
template <typename T>
T* cloneAs(const T* action) {
    return action ? static_cast<T*>(action->clone()) : nullptr;
}

template <typename T>
T* reverseAs(const T* action) {
    return action ? static_cast<T*>(action->reverse()) : nullptr;
}

// A byte property written from a float that easing may push outside 0...255; truncated like the rest.
inline uint8_t toByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace detail
}  // namespace stage
