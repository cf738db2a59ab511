/*
 * Supplies the touch listener that lets a node act as a button. A touch is accepted only if it
 * begins inside the scaled hit area; when it ends, the same test runs again, so sliding off the
 * button before lifting the finger cancels the click. The handlers also run the two animations on
 * the button, and these end at absolute scales.
 */
#include "utils/TouchButton.h"

#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/events/Event.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/scene/Node.h"
#include "utils/Util.h"

using stage::Rect;
using stage::ScaleTo;
using stage::Sequence;

Rect TouchButton::hitRect(const stage::Size& contentSize, float hitScale) {
    // Example: a 100 x 50 button with hitScale 1.2 gets the origin (-10, -5) and the size 120 x
    // 60, ten units more on the left and right and five above and below.
    const float w = contentSize.width;
    const float h = contentSize.height;
    return Rect(w / 2 - hitScale * w / 2, h / 2 - hitScale * h / 2, hitScale * w, hitScale * h);
}

bool TouchButton::hits(const stage::Node* button, const stage::Vec2& worldPoint, float hitScale) {
    if (!button || !Util::isVisibleEx(button)) return false;
    return hitRect(button->getContentSize(), hitScale).containsPoint(button->convertToNodeSpace(worldPoint));
}

Sequence* TouchButton::pressAnimation() {
    return Sequence::create(ScaleTo::create(0.1f, 0.94f), ScaleTo::create(0.05f, 0.98f),
                            ScaleTo::create(0.05f, 0.94f), nullptr);
}

Sequence* TouchButton::releaseAnimation() {
    return Sequence::create(ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.1f, 0.95f),
                            ScaleTo::create(0.1f, 1.0f), nullptr);
}

stage::EventListenerTouchOneByOne* TouchButton::createListener(const Callback& callback, float hitScale,
                                                               bool pressEffect) {
    auto* listener = stage::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The button is the node the listener is registered for, so one listener serves any node.
    listener->onTouchBegan = [hitScale, pressEffect](stage::Touch* touch, stage::Event* event) {
        stage::Node* button = event->getCurrentTarget();
        if (!hits(button, touch->getLocation(), hitScale)) return false;
        if (pressEffect) button->runAction(pressAnimation());
        return true;
    };
    listener->onTouchEnded = [callback, hitScale, pressEffect](stage::Touch* touch, stage::Event* event) {
        stage::Node* button = event->getCurrentTarget();
        if (!button) return;
        // Runs wherever the touch ends, since the press animation leaves the button at 0.94 and
        // this brings it back to 1.0.
        if (pressEffect) button->runAction(releaseAnimation());
        if (callback && hits(button, touch->getLocation(), hitScale)) callback(button);
    };
    return listener;
}
