/*
 * Lays out the rating request and ties its buttons to the rate counter: the rate button turns the
 * counter off and then asks the host for a review, the no-thanks button closes the dialog and
 * restarts the counter, and the close item calls only _dimiss, so its handler leaves the counter
 * alone.
 */
#include "dialogs/RateDialog.h"

#include "bridge/Dispather.h"
#include "dialogs/DialogParts.h"
#include "stage/actions/RepeatForever.h"
#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kButtonsFromTop = 768.5f;

}  // namespace

RateDialog* RateDialog::create() {
    return stage::makeAutoreleased(new RateDialog(), &RateDialog::init);
}

void RateDialog::layout(stage::Layer* content) {
    DialogParts::smallPanel(content);
    DialogParts::image(content, "img_rate_title.png", 944.5f, 330);
    DialogParts::image(content, "img_rate_content.png", 940, 519);
    DialogParts::closeItem(
        content, 1466.5f, 306.5f, [this]() { _dimiss(); }, false);
    _rate = DialogParts::button(content, _modal, "btn_rate.png", 1192, kButtonsFromTop, 1, []() {
        Util::disableRateCounter();
        Dispather::review();
    });
    _rate->runAction(Util::waveForEver(0.2f, 0.05f, 0.05f));
    _noThanks = DialogParts::button(content, _modal, "btn_nothanks.png", 689, kButtonsFromTop, 1, [this]() {
        _dimiss();
        Util::resetRateCounter();
    });
}
