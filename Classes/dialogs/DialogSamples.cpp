#include "dialogs/DialogSamples.h"

#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/DialogGallery.h"
#include "dialogs/FiveAKindDialog.h"
#include "dialogs/FreeSpinDialog.h"
#include "dialogs/GameQuitDialog.h"
#include "dialogs/LevelupDialog.h"
#include "dialogs/MegaWinDialog.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/PaytableDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/SBPaytableDialog.h"
#include "dialogs/UnlockWorldDialog.h"
#include "dialogs/WinDialog.h"
#include "dialogs/WinDialogFS.h"
#include "stage/base/Log.h"
#include "stage/scene/Node.h"
#include "utils/comp/BMFontEx.h"

namespace {

// Over a game scene dialogs and celebrations sit above the title bar.
const int kZOrder = 11;

// Attaches the dialog and returns it with its own type, so a factory can go on to set sample
// values. A null dialog is passed through for the caller to test.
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
    // The amount is copied into the factory, which runs long after addWin has returned.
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
        // Creating this dialog runs its real entrance, so even the sample submits a score and
        // reports the player's level from DataCenter. The 12 and 3000 below change only the
        // labels.
        LevelupDialog* dialog = over(parent, LevelupDialog::create());
        if (!dialog) return nullptr;
        dialog->getLevelLabel()->update2Value(12, true);
        dialog->getRewardLabel()->update2Value(3000, true);
        return dialog;
    });
}

// The owner's part of a button in the gallery: say what was tapped and close.
template <typename T>
std::function<void()> closes(T* dialog, const char* what) {
    // Only the pointers are kept: what must outlive the button, as the string literals passed here
    // do, and the dialog holds the callback that points back at it.
    return [dialog, what]() {
        stage::log("dialog gallery: %s", what);
        dialog->_dimiss();
    };
}

void addInformation() {
    DialogGallery::add("paytable", [](stage::Node* parent) -> stage::Node* {
        return over(parent, PaytableDialog::create(1));
    });
    addPlain<SBPaytableDialog>("sbpaytable");
    addPlain<OptionDialog>("option");
    addPlain<RateDialog>("rate");
    DialogGallery::add("gamequit", [](stage::Node* parent) -> stage::Node* {
        GameQuitDialog* dialog = over(parent, GameQuitDialog::create());
        if (!dialog) return nullptr;
        dialog->setContentImage("img_gamequit_content2.png");
        // Until this call the quit picture is not a button, so the sample would not react to it.
        dialog->setQuitCallback(closes(dialog, "quit"));
        return dialog;
    });
    DialogGallery::add("connectionerror", [](stage::Node* parent) -> stage::Node* {
        ConnectionErrorDialog* dialog = over(parent, ConnectionErrorDialog::create());
        if (dialog) dialog->setCallback(closes(dialog, "retry"));
        return dialog;
    });
    DialogGallery::add("unlockworld", [](stage::Node* parent) -> stage::Node* {
        UnlockWorldDialog* dialog = over(parent, UnlockWorldDialog::create());
        if (!dialog) return nullptr;
        dialog->prepare(12, 36);  // three gems a level
        dialog->setUnlockButtonCallback(closes(dialog, "unlock"));
        return dialog;
    });
}

}  // namespace

// The gallery calls this while filling its table. Calling it again would just replace the entries
// with equal ones.
void DialogSamples::addTo() {
    addResults();
    addInformation();
}
