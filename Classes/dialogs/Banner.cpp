/*
 * Creates a banner sprite and builds the actions that move it, which have no effect until the
 * caller runs them.
 */
#include "dialogs/Banner.h"

#include "stage/actions/FadeOut.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/Repeat.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Spawn.h"
#include "stage/render/BlendFunc.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

stage::Sprite* Banner::create(const std::string& image) {
    stage::Sprite* banner = Util::create(image, false);
    banner->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT);
    banner->setScale(kStartScale);
    return banner;
}

stage::FiniteTimeAction* Banner::dropToCentre(float duration) {
    return stage::Spawn::create(
        stage::ScaleTo::create(duration, 1.0f),
        stage::MoveTo::create(duration, stage::Vec2(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2)), nullptr);
}

// Each bob takes twice half and ends at the height it began at and at scale 1, so repeats do not
// drift; 3 times with a half of 0.5 last 3 seconds.
stage::FiniteTimeAction* Banner::bobs(unsigned times, float half, float dy) {
    auto* down = stage::Spawn::create(stage::ScaleTo::create(half, kBobScale),
                                      stage::MoveBy::create(half, stage::Vec2(0, -dy)), nullptr);
    auto* up = stage::Spawn::create(stage::ScaleTo::create(half, 1.0f),
                                    stage::MoveBy::create(half, stage::Vec2(0, dy)), nullptr);
    return stage::Repeat::create(stage::Sequence::create(down, up, nullptr), times);
}

stage::FiniteTimeAction* Banner::burst(stage::Sprite* banner, float duration) {
    // Takes effect at the call, not when the returned action runs, so burst should be called when
    // the banner is about to leave.
    banner->setBlendFunc(stage::BlendFunc::ADDITIVE);
    return stage::Spawn::create(stage::ScaleTo::create(duration, 3.0f), stage::FadeOut::create(duration),
                                nullptr);
}
