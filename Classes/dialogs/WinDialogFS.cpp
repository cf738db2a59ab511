/*
 * Reuses the whole layout of WinDialog and changes only the first of its two opening sounds.
 */
#include "dialogs/WinDialogFS.h"

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"
#include "utils/Util.h"

WinDialogFS* WinDialogFS::create() {
    return stage::makeAutoreleased(new WinDialogFS(), &WinDialogFS::init);
}

void WinDialogFS::playEffects() {
    Util::playEffect("congrats_fs");
    Util::playEffect("win");
}
