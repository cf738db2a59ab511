/*
 * Makes the glows and flying coins of the lobby from plain sprites with actions on them. Both
 * effects add their sprites to a node the caller names and draw their random values through below.
 * The glows turn until the caller removes them, while the coin burst reports back once, through
 * done.
 */
#include "lobby/LobbyEffects.h"

#include <cmath>
#include <cstdlib>

#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/RotateBy.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/render/BlendFunc.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const uint8_t kGlowOpacity = 30;
const int kCoinZ = 11;
const float kCoinFadeIn = 0.06f;

}  // namespace

int LobbyEffects::below(int n) {
    // The result runs from 0 to n - 1; an n of 0 would divide by zero.
    return static_cast<int>(lrand48() % n);
}

float LobbyEffects::signedBelow(int n) {
    const float value = static_cast<float>(below(n));
    // Takes a second draw for the sign, so below 3 gives -2 to 2.
    return below(2) == 0 ? value : -value;
}

std::vector<stage::Sprite*> LobbyEffects::addMasks(stage::Node* target, stage::Node* layer,
                                                   float radiusFactor, const stage::Vec2& shift) {
    std::vector<stage::Sprite*> glows;
    const float start = static_cast<float>(below(90));
    for (int k = 0; k < kGlows; ++k) {
        stage::Sprite* glow = Util::create("sel2_mask.png", true);
        const float r = glow->getContentSize().height * radiusFactor;
        // A quarter turn between neighbours: a start of 20 gives 20, 110, 200 and 290.
        const float e = start + 90.0f * k;
        // The angle goes to cos and sin as radians and to the rotation as degrees, as the glows have
        // always been laid out.
        glow->setPosition(
            target->getPositionX() + r * std::cos(e) + shift.x,
            target->getPositionY() + r * std::sin(e) + target->getContentSize().height / 2 + shift.y);
        glow->setRotation(e);
        glow->setOpacity(kGlowOpacity);
        glow->setBlendFunc(stage::BlendFunc::ADDITIVE);
        // Neighbouring glows turn in opposite directions.
        const float turn = (k % 2 == 1) ? 360.0f : -360.0f;
        glow->runAction(stage::RepeatForever::create(stage::RotateBy::create(kGlowTurn, turn)));
        layer->addChild(glow);
        glows.push_back(glow);
    }
    return glows;
}

float LobbyEffects::coinsFly(stage::Node* parent, const stage::Vec2& from, const stage::Vec2& to,
                             const std::function<void()>& done) {
    float first = 0;
    for (int i = 0; i < kCoinPieces; ++i) {
        // The file: the lobby loads no sheet that holds it.
        stage::Sprite* coin = Util::create("coin-s.png", false);
        // Hidden until its wait is over, so that waiting coins do not pile up at the start point.
        coin->setVisible(false);
        coin->setOpacity(0);
        coin->setScale(static_cast<float>(10 + below(5)) / 10.0f);
        coin->setPosition(from);
        // Coin 0 leaves at once and coin 19 after 2.28 to 3.23 s. The random part can let a coin
        // overtake the one before it.
        const float wait = static_cast<float>(i * (12 + below(6))) / 100.0f;
        stage::Sequence* path = Util::flyPathEvils(from, to, nullptr);
        stage::Sequence* sequence =
            stage::Sequence::create(stage::DelayTime::create(wait), stage::Show::create(),
                                    stage::FadeIn::create(kCoinFadeIn), path, nullptr);
        if (i == 0) first = sequence->getDuration();
        parent->addChild(coin, kCoinZ);
        coin->runAction(sequence);
    }
    // The timer runs on parent, not on a coin, and fires while later coins are still on their way.
    if (done) parent->runAction(Util::createDelayFunc(first, done));
    return first;
}
