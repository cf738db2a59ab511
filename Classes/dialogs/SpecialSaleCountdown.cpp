#include "dialogs/SpecialSaleCountdown.h"

#include "stage/scene/Node.h"

// Placeholder until the countdown timer lands.
stage::Node* SpecialSaleCountdown::create() {
    return stage::Node::create();
}
