/*
 * Passes each multiplier through one fixed list, so a button's value, a badge name and the value a
 * scene keeps agree on what counts as a booster.
 */
#include "games/Booster.h"

#include "stage/base/Integer.h"
#include "stage/base/Log.h"
#include "stage/scene/Node.h"
#include "stage/sprites/Sprite.h"

namespace {

constexpr int kMultipliers[] = {2, 3, 5, 10};

}  // namespace

int Booster::accept(int value) {
    // Zero means no booster and returns early, so it is not logged as refused.
    if (value == 0) return 0;
    for (int m : kMultipliers)
        if (value == m) return value;
    stage::log("boost refused:%d", value);
    return 0;
}

int Booster::fromSender(stage::Ref* sender) {
    // A cast of null gives null, so a missing sender ends in the same refusal as one without a
    // value.
    auto* node = dynamic_cast<stage::Node*>(sender);
    auto* value = node ? dynamic_cast<stage::Integer*>(node->getUserObject()) : nullptr;
    if (!value) {
        stage::log("boost refused: no value");
        return 0;
    }
    return accept(value->getValue());
}

std::string Booster::badgeImage(int multiplier) {
    if (accept(multiplier) == 0) return "";
    return "X" + std::to_string(multiplier) + ".png";
}

int Booster::apply(int value, stage::Sprite* badge) {
    stage::log("set boost:%d", value);
    const int multiplier = accept(value);
    if (!badge) return multiplier;
    badge->setVisible(multiplier != 0);
    if (multiplier != 0) badge->setTexture(badgeImage(multiplier));
    return multiplier;
}
