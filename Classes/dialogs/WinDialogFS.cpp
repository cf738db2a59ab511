#include "dialogs/WinDialogFS.h"

#include "utils/Util.h"

WinDialogFS* WinDialogFS::create() {
    return _make(new WinDialogFS());
}

void WinDialogFS::playEffects() {
    Util::playEffect("congrats_fs");
    Util::playEffect("win");
}
