/*
 * Plays a short banner show over a dimmed screen: init starts the sound, the dimming, the coin
 * rain and one chained banner movement whose last step calls endNow. A tap on the modal calls the
 * same endNow, so both ways out are one removal. No timer runs beside the banner's sequence, so
 * the length of that sequence is the lifetime of the dialog.
 */
#include "dialogs/FiveAKindDialog.h"

#include "bridge/Dispather.h"
#include "dialogs/Banner.h"
#include "dialogs/DialogModal.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DimLayer.h"
#include "dialogs/MoneyRainLayer.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Spawn.h"
#include "stage/base/Create.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kDrop = 0.6f;
// Each bob takes two halves: 5 x 2 x 0.3 = 3.0 s. With the drop of 0.6 s and the sink of 0.3 s
// that makes 3.9 s, so a change here also changes how long touches stay blocked.
const unsigned kBobs = 5;
const float kBobHalf = 0.3f;
const float kBobDrop = 5.0f;
const float kSink = 0.3f;
const float kSinkScale = 0.3f;
const float kDimIn = 0.5f;

}  // namespace

FiveAKindDialog* FiveAKindDialog::create() {
    return stage::makeAutoreleased(new FiveAKindDialog(), &FiveAKindDialog::init);
}

bool FiveAKindDialog::init() {
    if (!stage::Layer::init()) return false;
    Util::playEffect("sfx/fiveofkind");
    Dispather::event("fiveaking");
    _dim = DimLayer::create();
    _dim->runAction(stage::FadeTo::create(kDimIn, kDim));
    addChild(_dim);
    DialogModal* modal = DialogModal::create();
    // Its coins were paid at the settle: a tap only cuts the show short.
    modal->tapCallback = [this]() { endNow(); };
    addChild(modal);
    MoneyRainLayer* rain = MoneyRainLayer::create();
    // The rain would leave by itself after 3 + 2 = 5 s, but the dialog ends at 3.9 s and takes it
    // along.
    rain->autoDismiss(kRain);
    addChild(rain);
    _banner = Banner::create("5akind.png");
    addChild(_banner);
    auto* sink = stage::Spawn::create(stage::ScaleTo::create(kSink, kSinkScale),
                                      stage::MoveTo::create(kSink, stage::Vec2(kFIXED_WIDTH / 2, 0)),
                                      stage::FadeOut::create(kSink), nullptr);
    _banner->runAction(stage::Sequence::create(Banner::dropToCentre(kDrop),
                                               Banner::bobs(kBobs, kBobHalf, kBobDrop), sink,
                                               stage::CallFunc::create([this]() { endNow(); }), nullptr));
    return true;
}

void FiveAKindDialog::endNow() {
    // The removal's clean-up stops this node's and the banner's actions; a second call finds no parent.
    removeFromParent();
}
