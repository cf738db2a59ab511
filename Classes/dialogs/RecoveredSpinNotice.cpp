/*
 * Words the notice for a recovered spin and shows it in a message box; without a recovered payment
 * nothing is shown.
 */
#include "dialogs/RecoveredSpinNotice.h"

#include "data/DataCenter.h"
#include "stage/platform/MessageBox.h"
#include "utils/Util.h"

std::string RecoveredSpinNotice::text(int64_t paid) {
    return "Your interrupted spin paid " + Util::int2Str(paid);
}

void RecoveredSpinNotice::showIfAny() {
    if (std::optional<int64_t> paid = DataCenter::sharedCenter()->takeRecoveredPay())
        stage::MessageBox::show(text(*paid), kAPP_NAME);
}
