#include "dialogs/WinDialogFS.h"

#include "dialogs/DialogParts.h"
#include "utils/Util.h"

WinDialogFS* WinDialogFS::create() {
    return DialogParts::make(new WinDialogFS());
}

void WinDialogFS::playEffects() {
    Util::playEffect("congrats_fs");
    Util::playEffect("win");
}
