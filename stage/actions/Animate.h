#pragma once

#include <cstddef>
#include <vector>

#include "stage/scene/ActionInterval.h"

namespace stage {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a sprite over delayPerUnit * total delay units * loops seconds.
// Frames shorter than a step are all shown in order, so none is skipped; the last one stays.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return _animation; }
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~Animate() override;

  private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

    Animation* _animation = nullptr;  // retained
    std::vector<float> _splits;       // normalised start time of each frame
    SpriteFrame* _originalFrame = nullptr;
    size_t _nextFrame = 0;
    unsigned _executedLoops = 0;
};

}  // namespace stage
