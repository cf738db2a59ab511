/*
 * Builds a dialog from a touch blocker, a dim layer and a content layer, and runs its entrance and
 * exit. init creates the three layers, lets the subclass fill the content through layout, then
 * starts the entrance. _dimiss reverses the movement and takes the dialog out of its parent when
 * the content has left.
 */
#include "dialogs/DialogInterface.h"

#include "dialogs/DialogModal.h"
#include "dialogs/DimLayer.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/Sequence.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/LayerColor.h"
#include "utils/Util.h"

DialogInterface* DialogInterface::create() {
    auto* dialog = new DialogInterface();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool DialogInterface::init() {
    if (!stage::Layer::init()) return false;
    _background = DimLayer::create();
    _content = stage::Layer::create();
    _modal = DialogModal::create();
    // These defaults come before layout, so a subclass can change the resting place or the dimming
    // there and _show will use its values.
    _restX = 0.0f;
    _restY = 0.0f;
    _dimOpacity = 160;
    // Later children draw above and are asked for touches first.
    addChild(_modal);
    addChild(_background);
    addChild(_content);
    layout(_content);
    _show();
    return true;
}

void DialogInterface::layout(stage::Layer*) {}

void DialogInterface::_show() {
    // Starts one layout height up, drops to 40 below the rest position, rebounds to 20 above,
    // eases to 10 above and settles: 0.3 + 0.1 + 0.06 + 0.03 = 0.49 s.
    _content->setPosition(0.0f, kFIXED_HEIGHT);
    _content->runAction(
        stage::Sequence::create(stage::MoveTo::create(0.3f, stage::Vec2(_restX, _restY - 40.0f)),
                                stage::MoveTo::create(0.1f, stage::Vec2(_restX, _restY + 20.0f)),
                                stage::MoveTo::create(0.06f, stage::Vec2(_restX, _restY + 10.0f)),
                                stage::MoveTo::create(0.03f, stage::Vec2(_restX, _restY)), nullptr));
    _background->runAction(stage::FadeTo::create(0.3f, _dimOpacity));
    // Deferred because init calls this before the caller has the dialog and can set showCallback.
    scheduleOnce([this](float dt) { _callShowCallback(dt); }, 0.0f, "_callShowCallback");
}

void DialogInterface::_callShowCallback(float) {
    if (showCallback) showCallback();
}

void DialogInterface::_allowForegroundAds(bool allow) {
    Util::setForegroundAdsAllowed(allow);
}

void DialogInterface::_dimiss() {
    if (_dismissing) return;
    _dismissing = true;
    // Closing a dialog lets the foreground advertisement show again (the store dialogs turn it off).
    _allowForegroundAds(true);
    // Runs before the exit actions start, while the dialog is still attached to its parent.
    if (dismissCallback) dismissCallback();
    _background->runAction(stage::FadeTo::create(0.1f, 0));
    _content->runAction(stage::Sequence::create(
        stage::MoveTo::create(0.1f, stage::Vec2(0.0f, kFIXED_HEIGHT)),
        stage::CallFunc::create([this]() { removeFromParentAndCleanup(true); }), nullptr));
}
