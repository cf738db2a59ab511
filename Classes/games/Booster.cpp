/*
 * Turns a number from a button into a multiplier BoosterRules accepts, with 0 for none, and sets
 * the badge to match.
 */
#include "games/Booster.h"

#include "data/BoosterRules.h"
#include "stage/base/Integer.h"
#include "stage/base/Log.h"
#include "stage/scene/Node.h"
#include "stage/sprites/Sprite.h"

int Booster::fromSender(stage::Ref* sender) {
    auto* node = dynamic_cast<stage::Node*>(sender);
    auto* value = node ? dynamic_cast<stage::Integer*>(node->getUserObject()) : nullptr;
    if (!value) {
        stage::log("boost refused: no value");
        return 0;
    }
    return BoosterRules::accept(value->getValue());
}

std::string Booster::badgeImage(int multiplier) {
    if (BoosterRules::accept(multiplier) == 0) return "";
    return "X" + std::to_string(multiplier) + ".png";
}

int Booster::apply(int value, stage::Sprite* badge) {
    stage::log("set boost:%d", value);
    const int multiplier = BoosterRules::accept(value);
    if (!badge) return multiplier;
    badge->setVisible(multiplier != 0);
    // The texture changes only for an accepted multiplier: badgeImage() gives an empty name for 0,
    // so then the badge is just hidden and keeps its old image.
    if (multiplier != 0) badge->setTexture(badgeImage(multiplier));
    return multiplier;
}
