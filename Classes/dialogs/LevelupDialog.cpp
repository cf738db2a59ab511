/*
 * Celebrates a new level in three stages chained by action callbacks. init builds the layers and
 * calls _show, which reports the level and zooms the panel in; _landed then shakes the scene and
 * adds the turning circle; _dimiss, reached from the modal or the close button, plays the exit,
 * calls the owner back and removes the dialog. The circle exists only once the panel has landed,
 * so a dismissal during the entrance has to cope without it.
 */
#include "dialogs/LevelupDialog.h"

#include <json/json.h>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "data/DataCenter.h"
#include "dialogs/DialogModal.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DimLayer.h"
#include "dialogs/FireworksLayer.h"
#include "dialogs/MoneyRainLayer.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/EaseCurve.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/RotateBy.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Shake.h"
#include "stage/actions/Spawn.h"
#include "stage/base/Create.h"
#include "stage/render/BlendFunc.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

const float kStartScale = 2.5f;
const float kShake = 0.3f;
const float kShakeStrength = 3.0f;
const float kShakeStep = 0.03f;
const float kPulse = 0.03f;
const float kPulseScale = 1.05f;
const float kTurn = 3.0f;
const float kCloseHit = 2.0f;
const float kCloseInset = 70.0f;

}  // namespace

LevelupDialog* LevelupDialog::create() {
    return stage::makeAutoreleased(new LevelupDialog(), &LevelupDialog::init);
}

bool LevelupDialog::init() {
    if (!stage::Layer::init()) return false;
    DialogModal* modal = DialogModal::create();
    modal->tapCallback = [this]() { _dimiss(); };
    addChild(modal);
    _dim = DimLayer::create();
    addChild(_dim);
    addChild(MoneyRainLayer::create());
    // Holds the panel, the fireworks and the circle, so that they are ordered among themselves;
    // added after the rain, it is drawn in front of the coins.
    _content = stage::Layer::create();
    addChild(_content);
    Util::playEffect("sfx/levelup");
    _buildPanel();
    _content->addChild(FireworksLayer::create());
    // Must come last: it animates the panel and the dim layer made above.
    _show();
    return true;
}

void LevelupDialog::_buildPanel() {
    _background = Util::create("levelup_bg.png", false);
    _background->setPosition(960, kFIXED_HEIGHT - 640);
    // The labels and the close button are children of the panel and take over its opacity, so they
    // fade in and out with it. Without this they would show in full while the panel is still at
    // opacity 0.
    _background->setCascadeOpacityEnabled(true);
    _background->setCascadeColorEnabled(true);
    _content->addChild(_background);
    stage::Size size = _background->getContentSize();
    _level = BMFontEx::create(0, "fnt-levelup.fnt", false);
    _level->setPosition(478, size.height - 394.5f);
    _background->addChild(_level);
    _reward = BMFontEx::create(0, "fnt-bshow.fnt", false);
    // Anchored at its left edge, the reward grows to the right from x = 398 however many digits it
    // has.
    _reward->setAnchorPoint(stage::Vec2(0, 0.5f));
    _reward->setPosition(398, size.height - 574.5f);
    _background->addChild(_reward);
    _close = Util::cretaeMenuCustom(
        "btn_close.png",
        [this](stage::Ref*) {
            Util::playEffect("sfx/button");
            _dimiss();
        },
        kCloseHit, nullptr, false);
    // In the panel's top right corner: 60 beyond it, it hung over the reels.
    _close->setPosition(size.width - kCloseInset, size.height - kCloseInset);
    _background->addChild(_close);
}

void LevelupDialog::_show() {
    DataCenter* centre = DataCenter::sharedCenter();
    centre->submitScore(2);
    Json::Value params;
    params["level"] = Util::int2Str(centre->getLevel());
    Dispather::send(HostMethods::kUmengSetPlayerLevel, params, nullptr);
    // Starts invisible at 2.5 times its size, and within 0.3 s shrinks to 1.0 while fading in.
    // Both values must be set before the actions run, since these start from the current state.
    _background->setOpacity(0);
    _background->setScale(kStartScale);
    auto* zoom =
        stage::Spawn::create(stage::FadeIn::create(kEnter),
                             stage::EaseSineOut::create(stage::ScaleTo::create(kEnter, 1.0f)), nullptr);
    _background->runAction(
        stage::Sequence::create(zoom, stage::CallFunc::create([this]() { _landed(); }), nullptr));
    _dim->runAction(stage::FadeTo::create(kEnter, kDim));
}

void LevelupDialog::_landed() {
    // The shake runs on the whole scene, not on the dialog, so the game behind the panel moves
    // too; with no running scene it is skipped.
    if (stage::Scene* scene = stage::Director::getInstance()->getRunningScene())
        scene->runAction(stage::Shake::create(kShake, kShakeStrength, kShakeStrength, kShakeStep));
    _background->runAction(stage::Sequence::create(stage::ScaleTo::create(kPulse, kPulseScale),
                                                   stage::ScaleTo::create(kPulse, 1.0f), nullptr));
    _addCircle();
}

void LevelupDialog::_addCircle() {
    _circle = Util::create("levelup_circle.png", false);
    _circle->setPosition(_background->getPosition());
    _circle->setOpacity(0);
    // The order of -1 puts the circle behind the panel, although it is added later.
    _content->addChild(_circle, -1);
    _circle->runAction(stage::FadeIn::create(kEnter));
    _circle->runAction(stage::RepeatForever::create(stage::RotateBy::create(kTurn, 360)));
}

void LevelupDialog::_dimiss() {
    // The modal and the close button both lead here and the exit takes time; the flag is never
    // cleared, so later calls cannot start a second exit or a second callback.
    if (_dismissing) return;
    _dismissing = true;
    Util::playEffect("sfx/dialog_dismiss");
    if (_circle) _circle->setVisible(false);
    _background->stopAllActions();  // a tap during the entrance ends it here
    _background->setBlendFunc(stage::BlendFunc::ADDITIVE);
    // Zoom and fade follow each other, 0.2 + 0.2 = 0.4 s, so the callback comes at 0.4 s, while
    // the dim layer is clear after 0.2 s.
    _background->runAction(stage::Sequence::create(
        stage::ScaleTo::create(kExit, 3.0f), stage::FadeOut::create(kExit), stage::CallFunc::create([this]() {
            // The owner may open the next dialog from here.
            retain();
            // The callback runs while the dialog is still in the scene. The extra reference keeps
            // this object alive even if the owner removes it in there, so that the removal and the
            // release still act on a valid object.
            if (dismissCallback) dismissCallback();
            removeFromParent();
            release();
        }),
        nullptr));
    _dim->runAction(stage::FadeTo::create(kExit, 0));
}
