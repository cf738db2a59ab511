/*
 * Builds the token as a node of two pictures, a still one and one that fades out and in without
 * end. The node takes the size of the still picture and a centred anchor, so setting its position
 * puts the middle of the token there.
 */
#include "games/war/Mover.h"

#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/Sequence.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

Mover* Mover::create() {
    auto* mover = new Mover();
    if (!mover->init()) {
        delete mover;
        return nullptr;
    }
    mover->autorelease();
    return mover;
}

bool Mover::init() {
    if (!stage::Node::init()) return false;
    stage::Sprite* token = Util::create("war_mover.png", true);
    const stage::Size size = token->getContentSize();
    setContentSize(size);
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    token->setPosition(size.width / 2, size.height / 2);
    addChild(token);
    stage::Sprite* marker = Util::create("war_mover_bg.png", true);
    // Measured from the token's left and top edges: 47 to the right, 44 down.
    marker->setPosition(47, size.height - 44);
    // One blink takes 0.6 seconds, half of it fading out.
    marker->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::FadeOut::create(0.3f), stage::FadeIn::create(0.3f), nullptr)));
    addChild(marker);
    return true;
}
