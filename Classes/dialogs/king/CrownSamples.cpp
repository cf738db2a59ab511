#include "dialogs/king/CrownSamples.h"

#include "data/DataCenter.h"
#include "dialogs/DialogGallery.h"
#include "dialogs/king/KingDialog.h"

void CrownSamples::addTo() {
    DialogGallery::add("crown", [](stage::Node* parent) -> stage::Node* {
        // The host lists only players with a score: this one's goes first, as the lobby's would.
        DataCenter::sharedCenter()->submitScore(2);
        KingDialog* dialog = KingDialog::create();
        parent->addChild(dialog, 11);
        return dialog;
    });
}
