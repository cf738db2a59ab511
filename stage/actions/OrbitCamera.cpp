#include "stage/actions/OrbitCamera.h"

#include <cmath>
#include <unordered_map>

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"
#include "stage/scene/Node.h"

namespace stage {
namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180;

// Node has no camera of its own, so the view is folded into its scale. Because the angles are
// absolute, a later orbit (the second half of a card flip starts edge-on) must start from the scale
// the node had before any turn: remembered here per node, for as long as a turned view stays on it.
struct TurnedView {
    float baseX, baseY;        // scale without the turn
    float writtenX, writtenY;  // scale last written; anything else means the node was rescaled since
};

std::unordered_map<const Node*, TurnedView>& turnedViews() {
    static std::unordered_map<const Node*, TurnedView> views;
    return views;
}

}  // namespace

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera();
    action->_radius = radius;
    action->_deltaRadius = deltaRadius;
    action->_angleZ = angleZ;
    action->_deltaAngleZ = deltaAngleZ;
    action->_angleX = angleX;
    action->_deltaAngleX = deltaAngleX;
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDuration(duration); });
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _baseScaleX = target->getScaleX();
    _baseScaleY = target->getScaleY();
    auto found = turnedViews().find(target);
    if (found == turnedViews().end()) return;
    const TurnedView& view = found->second;
    if (view.writtenX == _baseScaleX && view.writtenY == _baseScaleY) {
        _baseScaleX = view.baseX;
        _baseScaleY = view.baseY;
    }
    turnedViews().erase(found);
}

void OrbitCamera::update(float t) {
    float zenith = (_angleZ + _deltaAngleZ * t) * DEGREES_TO_RADIANS;
    float azimuth = (_angleX + _deltaAngleX * t) * DEGREES_TO_RADIANS;
    // The turn shortens the node along the azimuth direction by cos(zenith).
    float shrink = std::cos(zenith);
    float alongX = std::cos(azimuth) * std::cos(azimuth);
    float alongY = 1 - alongX;
    Node* target = getTarget();
    target->setScaleX(_baseScaleX * (alongX * shrink + alongY));
    target->setScaleY(_baseScaleY * (alongY * shrink + alongX));
}

void OrbitCamera::stop() {
    if (Node* target = getTarget()) {
        float x = target->getScaleX(), y = target->getScaleY();
        if (x != _baseScaleX || y != _baseScaleY) turnedViews()[target] = {_baseScaleX, _baseScaleY, x, y};
    }
    ActionInterval::stop();
}

OrbitCamera* OrbitCamera::clone() const {
    return create(getDuration(), _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const {
    return create(getDuration(), _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

}  // namespace stage
