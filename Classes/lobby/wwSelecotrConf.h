#pragma once

#include <functional>

namespace stage {
class Ref;
}

// One machine selector: its three button callbacks and the machine it opens. The sender of each
// callback is the button; its user object is the Selector.
struct wwSelecotrConf {
    std::function<void(stage::Ref* sender)> playCallback;
    std::function<void(stage::Ref* sender)> gemsUnlockCallback;
    std::function<void(stage::Ref* sender)> levelUnlockCallback;
    int gameId = 0;
    int world = 1;
    int unlockLevel = 0;
};
