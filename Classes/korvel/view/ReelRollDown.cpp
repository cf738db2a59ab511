/*
 * Moves a reel's symbol nodes down on a scheduled callback, then brings the target symbols in from
 * above with timed actions. The steps share symbol_nodes, kept from the topmost node at the front
 * to the lowest at the back, so new symbols enter at the front and spent ones leave from the back.
 * normalize must run before spin and stop, because it sets the speed cap and the rolling flag.
 * target must be filled before stop, which stacks it, replaces the callback with the landing
 * movement and leaves _uncheckout to trim the old nodes and report through on_landed.
 */
#include "korvel/view/ReelRollDown.h"

#include <algorithm>
#include <string>
#include <vector>

#include "korvel/random_source.h"
#include "korvel/view/SymbolView.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {
constexpr float kStartAcceleration = 1.5f;
constexpr float kMaxSpeedOnLayout = 54.f;  // per 960 units of layout width
constexpr int kSpeedEffectFrames = 8;
constexpr float kSpeedEffectDelay = 0.1f;
constexpr float kFramesPerSecond = 60.f;
constexpr float kSettleFactor = 1.75f;  // the landing movement takes 1 + 1/4 + 1/8 of t; wait a little more
constexpr float kSpeedEffectFade = 0.2f;
}  // namespace

const char* const ReelRollDown::kCheckoutKey = "ReelRollDown::_checkout";
const char* const ReelRollDown::kUncheckoutKey = "ReelRollDown::_uncheckout";

ReelRollDown* ReelRollDown::create() {
    return stage::makeAutoreleased(new ReelRollDown(), &ReelRollDown::init);
}

void ReelRollDown::normalize() {
    korvel::ReelView::normalize();
    rolling = true;
    speed = 0;
    acceleration = kStartAcceleration;
    speed_sound_id = 0;
    // The cap is at most half the reel's height per frame. At 54, speed climbs by 1.5 a frame and
    // levels off after 36 frames.
    max_speed = std::min(kFIXED_WIDTH / 960.f * kMaxSpeedOnLayout, height() * 0.5f);
}

void ReelRollDown::spin() {
    schedule([this](float dt) { _checkout(dt); }, kCheckoutKey);
}

void ReelRollDown::_checkout(float dt) {
    // Speeds are per frame of the interval; a longer frame (a window running late) moves further.
    // Headless frames are exactly one interval, so this is 1 there.
    stage::Director* director = stage::Director::getInstance();
    director->keepFullRate();  // a rolling reel is no idle animation
    const float frames = dt / static_cast<float>(director->getAnimationInterval());
    speed = std::min(speed + acceleration * frames, max_speed);
    for (korvel::SymbolView* node : symbol_nodes) node->setPositionY(node->getPositionY() - speed * frames);
    // At most one node leaves and one enters per call.
    if (!symbol_nodes.empty() && symbol_nodes.back()->top() < 0) {
        korvel::SymbolView* gone = symbol_nodes.back();
        symbol_nodes.pop_back();
        removeChild(gone);
    }
    if (symbol_nodes.empty() || symbol_nodes.front()->top() < height()) _insertRandomSymbol();
}

void ReelRollDown::_insertRandomSymbol() {
    if (conf.symbols.empty()) return;
    const korvel::symbol& s = conf.symbols[korvel::random_source::below(conf.symbols.size())];
    float x = width() / 2;
    // Positions are centres, so half the symbol's own height is added to the edge it rests on:
    // with pc 3 and cells of 100, the centre lies 150 above it.
    float y = height() + static_cast<float>(s.pc) * cell() / 2;  // an empty reel fills from its top edge
    if (!symbol_nodes.empty()) {
        korvel::SymbolView* top = symbol_nodes.front();
        x = top->getPositionX();
        y = top->top() + static_cast<float>(s.pc) * cell() / 2;
    }
    symbol_nodes.insert(symbol_nodes.begin(), _addSymbolNode(s, x, y));
}

void ReelRollDown::speedMe() {
    // Raising the cap as well keeps _checkout from clamping the new speed, and it shortens the
    // landing, whose time is divided by max_speed.
    max_speed *= 2;
    speed = max_speed;
    speed_sound_id = Util::playEffect(conf.speed_sound);
    std::vector<std::string> frames;
    for (int i = 1; i <= kSpeedEffectFrames; ++i)
        frames.push_back("speedeffect" + std::to_string(i) + ".png");
    stage::Sprite* effect = Util::createSpriteWithAnimation(frames, true, kSpeedEffectDelay, true);
    if (!effect) return;
    effect->setPosition(width() / 2, height() / 2);
    addChild(effect, 0, kSpeedEffectTag);
}

bool ReelRollDown::_stackTarget() {
    bool special = false;
    float x = width() / 2;
    float base = 0;  // top edge of what the target is stacked on
    if (!symbol_nodes.empty()) {
        x = symbol_nodes.front()->getPositionX();
        base = symbol_nodes.front()->top();
    } else {
        base = height();
    }
    int stacked = 0;
    // Walks the target from its last symbol to its first, so that its first ends up at the front.
    // With cells of 100 and base 500, a pc of 1 centres at 550 and a following pc of 3 at 750.
    for (auto it = target.symbols.rbegin(); it != target.symbols.rend(); ++it) {
        float y = base + static_cast<float>(it->pc) * cell() / 2 + static_cast<float>(stacked) * cell();
        symbol_nodes.insert(symbol_nodes.begin(), _addSymbolNode(*it, x, y));
        stacked += it->pc;
        if (conf.is_anticipation_code(it->code)) special = true;
    }
    return special;
}

float ReelRollDown::_landingDistance() const {
    if (symbol_nodes.empty()) return 0;
    const korvel::SymbolView* top = symbol_nodes.front();
    return top->getPositionY() - (height() - top->height() / 2);
}

void ReelRollDown::stop() {
    // A second call returns here, so the target is stacked only once per normalize.
    if (!rolling) return;
    rolling = false;
    land_sound = conf.stop_sound;
    Util::stopEffect(speed_sound_id);
    if (_stackTarget()) land_sound = conf.special_stop_sound;
    float c = cell();
    float d = _landingDistance();
    // Seconds at full speed: d 1050, c 90 and max_speed 54 give 1080 / 54 = 20 frames, a third of
    // a second.
    float t = (d + c / 3) / max_speed / kFramesPerSecond;
    for (size_t i = 0; i < symbol_nodes.size(); ++i) {
        std::vector<stage::FiniteTimeAction*> steps;
        // The three moves add up to exactly -d: c / 8 too far, c / 4 back up, c / 8 down again.
        steps.push_back(stage::MoveBy::create(t, stage::Vec2(0, -d - c / 8)));
        if (i == 0) steps.push_back(stage::CallFunc::create([this] { Util::playEffect(land_sound); }));
        steps.push_back(stage::MoveBy::create(t / 4, stage::Vec2(0, c / 4)));
        steps.push_back(stage::MoveBy::create(t / 8, stage::Vec2(0, -c / 8)));
        symbol_nodes[i]->runAction(stage::Sequence::create(steps));
    }
    unschedule(kCheckoutKey);
    scheduleOnce([this](float) { _uncheckout(); }, kSettleFactor * t, kUncheckoutKey);
}

void ReelRollDown::_uncheckout() {
    // The target's nodes are at the front, so trimming from the back removes only symbols left
    // over from rolling.
    while (symbol_nodes.size() > target.symbols.size()) {
        korvel::SymbolView* gone = symbol_nodes.back();
        symbol_nodes.pop_back();
        removeChild(gone);
    }
    if (stage::Node* effect = getChildByTag(kSpeedEffectTag)) {
        effect->runAction(stage::Sequence::create(stage::FadeTo::create(kSpeedEffectFade, 0),
                                                  stage::RemoveSelf::create(), nullptr));
    }
    if (on_landed) on_landed(this);
}
