/*
 * Registers four store dialogs with the development gallery as builder functions. Each builder
 * takes the parent node it is given, creates its dialog, attaches it there and returns it to the
 * caller. Callbacks that would act on the player's game only write a log line here.
 */
#include "dialogs/store/StoreSamples.h"

#include "dialogs/DialogGallery.h"
#include "dialogs/store/BoostDialog.h"
#include "dialogs/store/SpecialSaleDialog.h"
#include "dialogs/store/SpeedupDialog.h"
#include "dialogs/store/StoreDialog.h"
#include "stage/base/Log.h"

namespace {

constexpr int kOverGame = 11;

stage::Node* addStore(stage::Node* parent, int tab) {
    StoreDialog* store = StoreDialog::create(tab);
    parent->addChild(store, kOverGame);
    return store;
}

// The first callback captures the raw parent pointer and opens the store's gems tab on it, so the
// parent must still exist when that callback runs.
stage::Node* showBoost(stage::Node* parent) {
    // x5 on, as after a player chose it: the cancel button stands in its place.
    BoostDialog* dialog = BoostDialog::create(
        5, [parent](stage::Ref*) { addStore(parent, StoreDialog::kGemsTab); },
        [](stage::Ref*) { stage::log("boost sample: chosen"); },
        [](stage::Ref*) { stage::log("boost sample: cancelled"); });
    dialog->placeIn(parent);
    return dialog;
}

}  // namespace

void StoreSamples::addTo() {
    DialogGallery::add("store", [](stage::Node* parent) { return addStore(parent, StoreDialog::kCoinsTab); });
    DialogGallery::add("specialsale", [](stage::Node* parent) {
        SpecialSaleDialog* dialog = SpecialSaleDialog::create();
        parent->addChild(dialog, kOverGame);
        return dialog;
    });
    DialogGallery::add("speedup", [](stage::Node* parent) {
        SpeedupDialog* dialog = SpeedupDialog::create();
        dialog->setBuySuccessCallback([] { stage::log("speedup sample: sped up"); });
        parent->addChild(dialog, kOverGame);
        return dialog;
    });
    DialogGallery::add("boost", showBoost);
}
