#pragma once

namespace stage {

// How the design resolution is fitted into the frame (see Director::setDesignResolutionSize).
enum class ResolutionPolicy {
    EXACT_FIT,     // stretched to the frame
    NO_BORDER,     // fills the frame, edges cropped
    SHOW_ALL,      // everything visible, bars on two sides
    FIXED_HEIGHT,  // full height, design width follows the aspect
    FIXED_WIDTH,   // full width, design height follows the aspect
};

}  // namespace stage
