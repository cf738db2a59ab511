#pragma once

#include <functional>

#include "stage/scene/Node.h"

namespace stage {
class Ref;
class Sprite;
}  // namespace stage

// One chest of the chest game: drops in, waits for a tap, opens, leaves.
class Chestbox : public stage::Node {
  public:
    using TapCallback = std::function<void(stage::Ref* sender)>;
    using OpenedCallback = std::function<void(Chestbox* chest)>;

    static Chestbox* create();

    void setCallback(const TapCallback& tap, const OpenedCallback& opened);
    // Falls to the centre of the layout area, bounces, then lights its glow.
    void show();
    // Shows the opened chest and stops taking taps; the opened callback runs 0.1 s later.
    void open();
    // After delay: sinks to the bottom edge while it shrinks and its glow fades, then goes.
    void dismiss(float delay);

    bool isOpened() const { return _opened; }
    stage::Sprite* getChest() const { return _chest; }
    stage::Sprite* getGlow() const { return _glow; }

  protected:
    Chestbox() = default;
    bool init() override;

  private:
    stage::Sprite* _glow = nullptr;
    stage::Sprite* _chest = nullptr;
    OpenedCallback _onOpened;
    bool _opened = false;
};
