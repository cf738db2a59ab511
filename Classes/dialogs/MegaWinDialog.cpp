/*
 * Runs the mega-win show on two clocks: the banner has its own drop and bob sequence, while a
 * delay on the dialog itself decides when _dismiss starts the closing burst. A tap bypasses the
 * burst and goes straight to endNow. The dialog's own actions end with its removal, so a tap at
 * any stage leaves no later step pending.
 */
#include "dialogs/MegaWinDialog.h"

#include "bridge/Dispather.h"
#include "data/DataCenter.h"
#include "dialogs/Banner.h"
#include "dialogs/DialogModal.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DimLayer.h"
#include "dialogs/MoneyRainLayer.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

// Deliberately longer than the show: 0.5 + 10 x 2 x 0.3 = 6.5 s against the 5 s of kShown. The
// banner is therefore still bobbing when _dismiss comes; with fewer bobs, say 5, it would hang
// still from 3.5 s on.
const unsigned kBobs = 10;
const float kBobHalf = 0.3f;
const float kBobDrop = 10.0f;
const float kDrop = 0.5f;

}  // namespace

MegaWinDialog* MegaWinDialog::create() {
    return stage::makeAutoreleased(new MegaWinDialog(), &MegaWinDialog::init);
}

bool MegaWinDialog::init() {
    if (!stage::Layer::init()) return false;
    Dispather::event("megawin");
    DialogModal* modal = DialogModal::create();
    // The win was paid at the settle: a tap only cuts the show short.
    modal->tapCallback = [this]() { endNow(); };
    addChild(modal);
    _dim = DimLayer::create();
    addChild(_dim);
    _banner = Banner::create("megawin.png");
    addChild(_banner);
    addChild(MoneyRainLayer::create());
    // Needs the banner and the dim layer, so it follows their creation.
    _show();
    return true;
}

void MegaWinDialog::_show() {
    DataCenter::sharedCenter()->submitScore(1);
    Util::playEffect("megawin");
    _banner->runAction(stage::Sequence::create(Banner::dropToCentre(kDrop),
                                               Banner::bobs(kBobs, kBobHalf, kBobDrop), nullptr));
    _dim->runAction(stage::FadeTo::create(kDrop, kDim));
    runAction(stage::Sequence::create(stage::DelayTime::create(kShown),
                                      stage::CallFunc::create([this]() { _dismiss(); }), nullptr));
}

void MegaWinDialog::endNow() {
    // The removal's clean-up stops this node's and the banner's actions; a second call finds no parent.
    removeFromParent();
}

void MegaWinDialog::_dismiss() {
    Util::playEffect("sfx/dialog_dismiss");
    _banner->stopAllActions();  // the bobbing would fight the burst
    _banner->runAction(Banner::burst(_banner, kBurst));
    _dim->runAction(stage::FadeTo::create(kBurst, 0));
    // Waits out the burst and the fading of the dim layer, both 0.2 s, before the dialog goes with
    // all its children, the rain included: 5.0 + 0.2 = 5.2 s.
    runAction(
        stage::Sequence::create(stage::DelayTime::create(kBurst), stage::RemoveSelf::create(), nullptr));
}
