/*
 * Each function creates one dialog, fills it in and adds it to the parent under its own tag, which
 * tells the two apart among the parent's children. When creation fails the result is nullptr and
 * the parent is left unchanged.
 */
#include "games/side/SideDialogs.h"

#include "dialogs/GameQuitDialog.h"
#include "dialogs/WinDialog.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/comp/BMFontEx.h"

stage::Node* SideDialogs::showWin(stage::Node* parent, int64_t amount, int z) {
    WinDialog* dialog = WinDialog::create();
    if (!dialog) return nullptr;
    // The side games leave by themselves: the player cannot close it.
    dialog->getCloseButton()->setVisible(false);
    dialog->getAmount()->update2Value(amount, true);
    parent->addChild(dialog, z, kWinTag);
    return dialog;
}

stage::Node* SideDialogs::confirmQuit(stage::Node* parent, int z, const std::function<void()>& onQuit) {
    GameQuitDialog* dialog = GameQuitDialog::create();
    if (!dialog) return nullptr;
    dialog->setQuitCallback(onQuit);
    parent->addChild(dialog, z, kQuitTag);
    return dialog;
}
