/*
 * Draws one enemy with its health bar and animates the change from one state to the next.
 * prepare() builds the children from a first state, and update() compares each later state with
 * the stored copy to choose the effects. The bar and picture pointers are set in prepare(), so
 * update() relies on it having succeeded, which create() ensures.
 */
#include "games/war/EvilView.h"

#include <string>

#include "stage/actions/CallFunc.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/Hide.h"
#include "stage/actions/ProgressFromTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Shake.h"
#include "stage/base/Log.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/ProgressTimer.h"
#include "utils/Util.h"

EvilView* EvilView::create(const Evil& evil) {
    auto* view = new EvilView();
    // A view that fails here is deleted directly, as it has not yet been handed to autorelease.
    if (!view->init() || !view->prepare(evil)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Health left as 0 to 100 for the bar: 65 of 150 points gives about 43.3. A total of zero gives 0
// instead of a division by zero.
float EvilView::percent(const Evil& evil) {
    return evil.total_exp > 0
               ? 100.0f * static_cast<float>(evil.remain_exp) / static_cast<float>(evil.total_exp)
               : 0.0f;
}

bool EvilView::prepare(const Evil& evil) {
    _evil = evil;
    _sprite = Util::create("war_evil" + std::to_string(evil.id) + ".png", true);
    const stage::Size size = _sprite->getContentSize();
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _sprite->setPosition(size.width / 2, size.height / 2);
    addChild(_sprite);

    _barBackground = Util::create("boold_bg.png", true);
    _barBackground->setPosition(size.width / 2, size.height);
    addChild(_barBackground);
    _bar = stage::ProgressTimer::create(Util::create("boold_bar.png", true));
    _bar->setType(stage::ProgressTimer::Type::BAR);
    // The midpoint at x 0 holds the left end in place and the change rate (1, 0) varies only the
    // width, so the bar shrinks towards the left.
    _bar->setMidpoint(stage::Vec2(0, 0.5f));
    _bar->setBarChangeRate(stage::Vec2(1, 0));
    _bar->setPercentage(percent(evil));
    _bar->setPosition(size.width / 2, size.height);
    addChild(_bar);

    // An enemy restored with 65 of 100 points shows its bar from the start, an untouched one hides
    // it, and one already defeated is not shown at all.
    const bool hurt = evil.remain_exp < evil.total_exp;
    _bar->setVisible(hurt);
    _barBackground->setVisible(hurt);
    setVisible(evil.isAlive());
    return true;
}

void EvilView::update(const Evil& evil) {
    if (evil.id != _evil.id) {
        stage::log("some expception as evil id not the same");
        return;
    }
    // The previous state is kept because the bar runs from its percentage and the hit effects
    // depend on whether the points changed.
    const Evil old = _evil;
    _evil = evil;
    _bar->setVisible(true);
    _barBackground->setVisible(true);
    _bar->runAction(stage::ProgressFromTo::create(0.3f, percent(old), percent(evil)));
    if (old.remain_exp != evil.remain_exp) _showHit();
    // Has to follow the lines that show the bar, since _vanish() hides it again.
    if (!evil.isAlive()) _vanish();
}

void EvilView::_showHit() {
    const stage::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    stage::Sprite* hit = Util::create("kill_effect.png", true);
    hit->setPosition(centre);
    hit->setScale(0);
    // Drawn at 10 and the blood at 11, above the picture and the bar, which are added without an
    // order of their own.
    addChild(hit, 10);
    hit->runAction(stage::Sequence::create(stage::ScaleTo::create(0.2f, 1.0f), stage::FadeOut::create(0.2f),
                                           stage::RemoveSelf::create(), nullptr));
    Util::playEffect("sfx/kill");
    stage::ParticleSystem* blood = stage::ParticleSystem::create("psx_evilblood.plist");
    if (blood) {
        blood->setAutoRemoveOnFinish(true);
        blood->setPosition(centre);
        addChild(blood, 11);
    }
    // The shake runs on the whole running scene, not on this view; with no running scene it is
    // skipped.
    if (stage::Scene* scene = stage::Director::getInstance()->getRunningScene())
        scene->runAction(stage::Shake::create(0.3f, 10.0f, 10.0f, 0.03f));
}

void EvilView::_vanish() {
    _bar->setVisible(false);
    _barBackground->setVisible(false);
    _sprite->setBlendFunc(stage::BlendFunc::ADDITIVE);
    // In 0.3 seconds the picture narrows to 0.3 of its width and stretches to three times its
    // height. Only the sprite is hidden at the end: the view stays a child of its road, so
    // pointers to it remain usable.
    _sprite->runAction(stage::Sequence::create(
        stage::ScaleTo::create(0.3f, 0.3f, 3.0f), stage::Hide::create(),
        stage::CallFunc::create([] { Util::playEffect("sfx/evil_dismiss"); }), nullptr));
}
