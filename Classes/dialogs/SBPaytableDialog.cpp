/*
 * Puts the large panel, a title and a single content image into the content layer, with a close
 * item that calls _dimiss as the one control built here.
 */
#include "dialogs/SBPaytableDialog.h"

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"

SBPaytableDialog* SBPaytableDialog::create() {
    return stage::makeAutoreleased(new SBPaytableDialog(), &SBPaytableDialog::init);
}

void SBPaytableDialog::layout(stage::Layer* content) {
    DialogParts::largePanel(content);
    DialogParts::image(content, "img_paytable_title.png", 973, 214.5f);
    DialogParts::image(content, "img_sbpaytable_content.png", 965.5f, 641.5f);
    DialogParts::closeItem(
        content, 1586.5f, 192.5f, [this]() { _dimiss(); }, true);
}
