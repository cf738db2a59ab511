#pragma once

#include <cstdint>
#include <functional>
#include <string>

// How one countdown looks and where it keeps its start time; copied into the timer by prepare.
struct wwFTConf {
    std::string font;      // bitmap font of the label
    std::string barImage;  // image of the progress bar
    std::string key;       // key-value defaults entry holding the start time
    float hours = 1.0f;    // length of the countdown
    int64_t seconds = 0;   // a length in seconds, for owners that keep one; the timer uses hours
    bool barFromFrame = false;
    bool hasBar = false;
    std::function<void()> onFinish;  // each time the countdown is found finished
};
