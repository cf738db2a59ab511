#pragma once

#include "stage/base/Size.h"
#include "stage/base/Vec2.h"

namespace stage {

// Where the design area lies in the frame, as the director fitted it: the director hands it down to
// the renderer whenever it changes, so the renderer needs nothing above it.
struct ViewMapping {
    Size design;          // design points (after the policy)
    Size frame;           // pixels
    Vec2 viewportOrigin;  // pixels from the frame's top-left corner
    float scaleX = 1.f;   // pixels per design point
    float scaleY = 1.f;
};

}  // namespace stage
