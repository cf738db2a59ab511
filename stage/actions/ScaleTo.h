#pragma once

#include "stage/scene/ActionInterval.h"

namespace stage {

class Node;

// Scales the target to the given factors (uniform or per axis).
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // nullptr: an absolute scale has no reverse

  protected:
    ScaleTo() = default;
    bool initWithScale(float duration, float x, float y);

    float _startX = 1, _startY = 1;
    float _endX = 1, _endY = 1;
    float _argumentX = 1, _argumentY = 1;  // as given to create
};

}  // namespace stage
