/*
 * Walks the node tree depth first until it meets a side game or dialog that waits for a tap, and
 * hands back the centre of the button or box in world coordinates.
 */
#include "games/side/SideGameTaps.h"

#include "games/bonus/Bonus1.h"
#include "games/double/DoubleGame.h"
#include "games/puzzle/PuzzleCompleteDialog.h"
#include "games/puzzle/PuzzleDialog.h"
#include "stage/ui/MenuItemSprite.h"

namespace {

stage::Vec2 centreOf(stage::Node* node) {
    const stage::Size size = node->getContentSize();
    return node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
}

// A node of a known type answers for its whole subtree: when it is busy or closing the result is
// false and its children are not searched, though the caller still goes on to its siblings. The
// position is written only when the result is true.
bool tapOf(stage::Node* node, stage::Vec2* at) {
    if (auto* bonus = dynamic_cast<Bonus1*>(node)) {
        if (!bonus->isReady() || bonus->getPicksLeft() < 1) return false;
        for (stage::MenuItemSprite* box : bonus->getBoxes()) {
            if (!box->isVisible()) continue;
            *at = centreOf(box);
            return true;
        }
        return false;
    }
    if (auto* game = dynamic_cast<DoubleGame*>(node)) {
        if (game->isOver()) return false;
        *at = centreOf(game->getTakeButton());
        return true;
    }
    if (auto* dialog = dynamic_cast<PuzzleDialog*>(node)) {
        if (dialog->isClosing()) return false;
        *at = centreOf(dialog->getOkButton());
        return true;
    }
    if (auto* dialog = dynamic_cast<PuzzleCompleteDialog*>(node)) {
        if (dialog->isClosing()) return false;
        *at = centreOf(dialog->getCloseButton());
        return true;
    }
    // Any other node counts as a container; the first child with an answer wins.
    for (stage::Node* child : node->getChildren())
        if (tapOf(child, at)) return true;
    return false;
}

}  // namespace

bool SideGameTaps::passTap(stage::Node* root, stage::Vec2* at) {
    return root && tapOf(root, at);
}
