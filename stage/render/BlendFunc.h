#pragma once

#include <cstdint>

namespace stage {

// Source and destination factors as OpenGL enum values, as particle and sprite files store them.
struct BlendFunc {
    uint32_t src;
    uint32_t dst;

    static constexpr uint32_t ZERO = 0, ONE = 1, SRC_COLOR = 0x300, ONE_MINUS_SRC_COLOR = 0x301,
                              SRC_ALPHA = 0x302, ONE_MINUS_SRC_ALPHA = 0x303, DST_ALPHA = 0x304,
                              ONE_MINUS_DST_ALPHA = 0x305, DST_COLOR = 0x306, ONE_MINUS_DST_COLOR = 0x307,
                              SRC_ALPHA_SATURATE = 0x308;

    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // (source alpha, one minus source alpha)
    static const BlendFunc ALPHA_PREMULTIPLIED;      // (one, one minus source alpha)
    static const BlendFunc ADDITIVE;                 // (source alpha, one)
    static const BlendFunc ONE_ONE;                  // (one, one)
    static const BlendFunc DISABLE;                  // (one, zero)

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

}  // namespace stage
