#pragma once

#include <string>

#include "korvel/view/ReelView.h"

// The rolling reel of the game machines: symbols slide down faster and faster while new random ones
// enter at the top; landing stacks the target above and moves it into the reel with a small bounce.
class ReelRollDown : public korvel::ReelView {
  public:
    static constexpr int kSpeedEffectTag = 10;
    static const char* const kCheckoutKey;
    static const char* const kUncheckoutKey;

    static ReelRollDown* create();

    bool rolling = false;
    float speed = 0;  // design units per frame
    float max_speed = 0;
    float acceleration = 0;  // added to speed every frame
    std::string land_sound;
    unsigned speed_sound_id = 0;

    void spin() override;
    void normalize() override;
    virtual void stop();
    virtual void speedMe();

  protected:
    ReelRollDown() = default;

    // One frame of rolling; dt is the frame's game time (the animation interval headless).
    void _checkout(float dt);
    void _uncheckout();
    // Stacks the target's symbols above the current top node; true when one is an anticipation code.
    bool _stackTarget();
    // The distance that brings the top node's top edge to the reel's top edge.
    float _landingDistance() const;
    void _insertRandomSymbol();
};
