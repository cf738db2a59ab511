#include "dialogs/FreeSpinDialog.h"

#include "dialogs/Banner.h"
#include "dialogs/DialogModal.h"
#include "dialogs/DialogParts.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kDrop = 0.5f;
const unsigned kBobs = 3;
const float kBobHalf = 0.2f;
const float kBobDrop = 5.0f;
const float kBurst = 0.2f;

}  // namespace

FreeSpinDialog* FreeSpinDialog::create() {
    return stage::makeAutoreleased(new FreeSpinDialog(), &FreeSpinDialog::init);
}

bool FreeSpinDialog::init() {
    if (!stage::Layer::init()) return false;
    Util::playEffect("sfx/freespin");
    DialogModal* modal = DialogModal::create();
    // The free spins are awarded already: a tap only cuts the show short.
    modal->tapCallback = [this]() { endNow(); };
    addChild(modal);
    _banner = Banner::create("10freespin.png");
    addChild(_banner);
    // The blending switches as the burst begins, not before.
    auto* burst = stage::CallFunc::create([this]() { _banner->runAction(Banner::burst(_banner, kBurst)); });
    _banner->runAction(stage::Sequence::create(
        Banner::dropToCentre(kDrop), Banner::bobs(kBobs, kBobHalf, kBobDrop), burst,
        stage::DelayTime::create(kBurst), stage::CallFunc::create([this]() { endNow(); }), nullptr));
    return true;
}

void FreeSpinDialog::endNow() {
    // The removal's clean-up stops this node's and the banner's actions; a second call finds no parent.
    removeFromParent();
}
