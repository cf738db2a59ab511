#pragma once

#include <functional>

#include "stage/base/Rect.h"

namespace stage {
class EventListenerTouchOneByOne;
class Node;
class Ref;
class Sequence;
}  // namespace stage

// Any node made a button by a touch listener: a hit area of its content size scaled about the centre,
// a squeeze while pressed and a bounce on release.
class TouchButton {
  public:
    using Callback = std::function<void(stage::Ref* sender)>;

    // In the button's own space: content size x hitScale, centred on the content.
    static stage::Rect hitRect(const stage::Size& contentSize, float hitScale);
    // A world point hits when it lies in the hit rectangle and the button and its ancestors are visible.
    static bool hits(const stage::Node* button, const stage::Vec2& worldPoint, float hitScale);

    // Scale to 0.94 in 0.1 s, 0.98 in 0.05 s, 0.94 in 0.05 s.
    static stage::Sequence* pressAnimation();
    // Scale to 1.05, 0.95, 1.0 in 0.1 s each.
    static stage::Sequence* releaseAnimation();

    // The listener of the node it is registered for (scene-graph priority): refuses touches that miss,
    // calls back with the node as sender when the touch ends on it. Swallows touches.
    static stage::EventListenerTouchOneByOne* createListener(const Callback& callback, float hitScale,
                                                             bool pressEffect);

  private:
    TouchButton() = delete;
};
