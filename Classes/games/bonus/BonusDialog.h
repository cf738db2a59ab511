#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stage/base/Vec2.h"
#include "stage/scene/Layer.h"

// The intro over the reels before the pick-a-box bonus: the matched bonus symbols fly into a ring,
// splash, and the ring spins away; then the callback opens the bonus game.
class BonusDialog : public stage::Layer {
  public:
    static BonusDialog* create();

    // names: sprite-frame names of the matched bonus symbols; positions: where they are on screen.
    void prepare(const std::vector<std::string>& names, const std::vector<stage::Vec2>& positions);
    // Runs the callback and removes the intro; once.
    void dismiss();

    std::function<void()> callback;

    stage::Node* getRing() const { return _ring; }

  protected:
    BonusDialog() = default;

  private:
    void _splash(stage::Node* symbol, const std::string& name);
    void _spinAway();

    stage::Node* _ring = nullptr;
    bool _dismissed = false;
};
