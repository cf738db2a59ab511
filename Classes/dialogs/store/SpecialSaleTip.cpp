/*
 * Assembles the bar, countdown, title and gift box around the bar's size and starts a repeating
 * schedule that sparkles over the box. Each sparkle is a sprite of its own that plays the frame
 * animation twice, fades during the second pass and removes itself, so the tip keeps no list of
 * them.
 */
#include "dialogs/store/SpecialSaleTip.h"

#include <string>
#include <vector>

#include "data/FiniteTimer.h"
#include "dialogs/store/SpecialSaleCountdown.h"
#include "stage/actions/Animate.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Spawn.h"
#include "stage/base/Create.h"
#include "stage/sprites/Animation.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

namespace {

constexpr int kGlitterFrames = 10;
constexpr float kGlitterFrameTime = 0.06f;
constexpr float kGlitterEvery = 3.0f;
constexpr float kGlitterFade = 0.3f;
constexpr float kButtonHit = 1.0f;

std::string glitterFrame(int n) {
    return "gbeffect_" + std::to_string(n) + ".png";
}

stage::Animate* glitterPass() {
    std::vector<stage::SpriteFrame*> frames;
    stage::SpriteFrameCache* cache = stage::SpriteFrameCache::getInstance();
    for (int n = 1; n <= kGlitterFrames; ++n) {
        if (stage::SpriteFrame* frame = cache->getSpriteFrameByName(glitterFrame(n))) frames.push_back(frame);
    }
    return stage::Animate::create(stage::Animation::createWithSpriteFrames(frames, kGlitterFrameTime));
}

}  // namespace

SpecialSaleTip* SpecialSaleTip::create() {
    return stage::makeAutoreleased(new SpecialSaleTip(), &SpecialSaleTip::init);
}

bool SpecialSaleTip::init() {
    if (!stage::Node::init()) return false;
    // Loaded before the sprites below are made and before the first glitter pass searches the
    // cache.
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("speicalsale.plist");
    _bar = Util::create("specialsale_bar.png", true);
    const stage::Size size = _bar->getContentSize();
    // The tip takes the bar's size, so the children are placed in the bar's measure. The title
    // rests on the bar's top edge: with a bar 100 high and a title 40 high its centre is at 120.
    // The gift box is centred on the left edge.
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _bar->setPosition(size.width / 2, size.height / 2);
    addChild(_bar);
    _countdown = SpecialSaleCountdown::create();
    _countdown->setPosition(size.width / 2, size.height / 2);
    addChild(_countdown);
    _title = Util::create("speicalsale_title.png", true);
    _title->setPosition(size.width / 2, size.height + _title->getContentSize().height / 2);
    addChild(_title);
    _giftBox = Util::create("gitfbox.png", true);
    _giftBox->setPosition(0, size.height / 2);
    addChild(_giftBox);
    schedule([this](float) { _glitter(); }, kGlitterEvery, "glitter");
    return true;
}

void SpecialSaleTip::_glitter() {
    stage::Sprite* glitter = Util::create(glitterFrame(1), true);
    glitter->setPosition(_giftBox->getPosition());
    addChild(glitter);
    glitter->setAmbient(true);  // the tip's sparkle, every few seconds for as long as it shows
    // Takes 0.6 s for the first pass and 0.6 s for the second, 1.2 s in all, so one sparkle is
    // gone before the next starts at 3 s. The fade ends 0.3 s into the second pass. Each pass is a
    // separate action because a running action holds its own progress.
    glitter->runAction(stage::Sequence::create(
        glitterPass(), stage::Spawn::create(glitterPass(), stage::FadeOut::create(kGlitterFade), nullptr),
        stage::RemoveSelf::create(), nullptr));
}

void SpecialSaleTip::setMenuCallback(const Callback& callback) {
    // Works on the sprites init made, so it needs a tip that came from create().
    Util::cretaeMenuCustom(_bar, callback, kButtonHit, nullptr, true, true);
    Util::cretaeMenuCustom(_giftBox, callback, kButtonHit, nullptr, true, true);
}
