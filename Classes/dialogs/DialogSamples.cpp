#include "dialogs/DialogSamples.h"

#include "dialogs/DialogGallery.h"
#include "dialogs/FiveAKindDialog.h"
#include "dialogs/FreeSpinDialog.h"
#include "dialogs/LevelupDialog.h"
#include "dialogs/MegaWinDialog.h"
#include "dialogs/WinDialog.h"
#include "dialogs/WinDialogFS.h"
#include "stage/scene/Node.h"
#include "utils/comp/BMFontEx.h"

namespace {

// Over a game scene dialogs and celebrations sit above the title bar.
const int kZOrder = 11;

template <typename T>
T* over(stage::Node* parent, T* dialog) {
    if (dialog) parent->addChild(dialog, kZOrder);
    return dialog;
}

template <typename T>
void addPlain(const char* name) {
    DialogGallery::add(name, [](stage::Node* parent) -> stage::Node* { return over(parent, T::create()); });
}

template <typename T>
void addWin(const char* name, int64_t amount) {
    DialogGallery::add(name, [amount](stage::Node* parent) -> stage::Node* {
        T* dialog = over(parent, T::create());
        if (dialog) dialog->getAmount()->update2Value(amount, false);
        return dialog;
    });
}

void addResults() {
    addWin<WinDialog>("win", 128500);
    addWin<WinDialogFS>("winfs", 1234567);
    addPlain<MegaWinDialog>("megawin");
    addPlain<FiveAKindDialog>("fiveakind");
    addPlain<FreeSpinDialog>("freespin");
    DialogGallery::add("levelup", [](stage::Node* parent) -> stage::Node* {
        LevelupDialog* dialog = over(parent, LevelupDialog::create());
        if (!dialog) return nullptr;
        dialog->getLevelLabel()->update2Value(12, true);
        dialog->getRewardLabel()->update2Value(3000, true);
        return dialog;
    });
}

}  // namespace

void DialogSamples::addTo() {
    addResults();
}
