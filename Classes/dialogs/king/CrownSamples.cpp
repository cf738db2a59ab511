/*
 * Adds the crown dialog to the gallery; its content is left to KingDialog.
 */
#include "dialogs/king/CrownSamples.h"

#include "dialogs/DialogGallery.h"
#include "dialogs/king/KingDialog.h"

void CrownSamples::addTo() {
    DialogGallery::add("crown", [](stage::Node* parent) -> stage::Node* {
        KingDialog* dialog = KingDialog::create();
        parent->addChild(dialog, 11);
        return dialog;
    });
}
