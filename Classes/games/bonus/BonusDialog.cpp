/*
 * Plays an intro in which sprites fly one after another into a ring that then spins, shrinks and
 * fades away. prepare() builds the nodes and chains the steps as actions; the last symbol to land
 * starts _spinAway(), whose end calls dismiss(). Symbols and their splashes are children of _ring,
 * so an action on that node carries them all. The callback is read in dismiss(), so it can be set
 * after prepare().
 */
#include "games/bonus/BonusDialog.h"

#include <cmath>

#include "dialogs/DialogModal.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/EaseCurve.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/RotateBy.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Shake.h"
#include "stage/actions/Spawn.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

BonusDialog* BonusDialog::create() {
    auto* dialog = new BonusDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void BonusDialog::prepare(const std::vector<std::string>& names, const std::vector<stage::Vec2>& positions) {
    const float w = kFIXED_WIDTH;
    const float h = kFIXED_HEIGHT;
    addChild(DialogModal::create());
    stage::LayerColor* dim = stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), w, h);
    dim->setPosition(-Util::offsetX(), -Util::offsetY());
    addChild(dim);
    dim->runAction(stage::FadeTo::create(0.3f, 150));

    // The ring covers the layout area, so children keep layout coordinates, while its centred
    // anchor makes it turn and shrink around the screen centre. Without cascading opacity the
    // final fade would not reach the symbols.
    _ring = stage::Node::create();
    _ring->setContentSize(stage::Size(w, h));
    _ring->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _ring->setPosition(w / 2, h / 2);
    _ring->setCascadeOpacityEnabled(true);
    addChild(_ring);

    const size_t n = names.size();
    const float radius = h / 4;
    for (size_t i = 0; i < n; ++i) {
        stage::Sprite* symbol = Util::create(names[i], true);
        symbol->setPosition(i < positions.size() ? positions[i] : stage::Vec2(w / 2, h / 2));
        _ring->addChild(symbol);
        // Spreads the symbols evenly: with 4 names the angles are 0, 90, 180 and 270 degrees.
        const float angle = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(n);
        const stage::Vec2 spot(w / 2 + radius * std::cos(angle), h / 2 + radius * std::sin(angle));
        const bool last = i + 1 == n;
        // Starts are 0.5 s apart and each run takes 0.36 s, so one symbol settles before the next
        // leaves; with 3 symbols the spin starts at 1.36 s.
        symbol->runAction(stage::Sequence::create(
            stage::DelayTime::create(0.5f * static_cast<float>(i)),
            stage::EaseSineIn::create(stage::MoveTo::create(0.3f, spot)),
            stage::CallFunc::create([this, symbol, name = names[i]] { _splash(symbol, name); }),
            stage::ScaleTo::create(0.03f, 1.05f), stage::ScaleTo::create(0.03f, 1.0f),
            stage::CallFunc::create([this, last] {
                if (last) _spinAway();
            }),
            nullptr));
    }
    // Without symbols no sequence would ever reach _spinAway(), and the layer would stay up.
    if (n == 0) _spinAway();
}

void BonusDialog::_splash(stage::Node* symbol, const std::string& name) {
    Util::playEffect("bonus_splash");
    stage::Sprite* copy = Util::create(name, true);
    copy->setBlendFunc(stage::BlendFunc::ADDITIVE);
    copy->setPosition(symbol->getPosition());
    _ring->addChild(copy);
    copy->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::ScaleTo::create(0.3f, 3.0f), stage::FadeOut::create(0.3f)),
        stage::RemoveSelf::create(), nullptr));
    if (stage::Scene* scene = stage::Director::getInstance()->getRunningScene())
        scene->runAction(stage::Shake::create(0.3f, 10.0f, 10.0f, 0.03f));
}

void BonusDialog::_spinAway() {
    _ring->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::EaseSineIn::create(stage::RotateBy::create(1.0f, 720)),
                             stage::EaseSineIn::create(stage::ScaleTo::create(1.0f, 0.0f)),
                             stage::FadeOut::create(1.0f)),
        stage::CallFunc::create([this] { dismiss(); }), nullptr));
}

void BonusDialog::dismiss() {
    if (_dismissed) return;
    // Set before the callback runs, so a nested dismiss() returns at once.
    _dismissed = true;
    if (callback) callback();
    removeFromParentAndCleanup(true);
}
