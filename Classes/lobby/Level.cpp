/*
 * Builds the level badge and keeps its number and ring in step with the data centre. initWithFile
 * creates the parts and fills them through updateData, which later calls use again for changes.
 * checkUp only compares and notifies, so the badge keeps its old level until updateData is called.
 */
#include "lobby/Level.h"

#include "data/DataCenter.h"
#include "stage/actions/ProgressTo.h"
#include "stage/base/Create.h"
#include "stage/ui/ProgressTimer.h"
#include "utils/comp/BMFontEx.h"

namespace {

// Marks the ring's movement so that updateData can find and stop it.
const int kProgressTag = 0x1e7;
const float kProgressTime = 0.3f;

}  // namespace

Level* Level::create() {
    return stage::makeAutoreleased(new Level(),
                                   [&](Level* level) { return level->initWithFile("level_bg.png"); });
}

bool Level::initWithFile(const std::string& filename) {
    if (!stage::Sprite::initWithFile(filename)) return false;
    // The parts are placed relative to the background's size, which is known only after the base
    // class has loaded the picture.
    const stage::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;

    _progress = stage::ProgressTimer::create(stage::Sprite::create("level_prg_bar.png"));
    _progress->setType(stage::ProgressTimer::Type::RADIAL);
    _progress->setPosition(w / 2, h - 153);
    _progress->setPercentage(0);
    addChild(_progress);

    stage::Sprite* ring = stage::Sprite::create("level_reel.png");
    ring->setPosition(w / 2, h - 130.5f);
    addChild(ring);

    _level = BMFontEx::create(DataCenter::sharedCenter()->getLevel(), "fnt-level.fnt", false);
    _level->setPosition(w / 2 - 10, h - 153.5f);
    _level->setScale(0.9f);
    addChild(_level);

    // Sets the ring to the real progress at once; it was created at 0.
    updateData(false);
    return true;
}

void Level::updateData(bool animate) {
    DataCenter* centre = DataCenter::sharedCenter();
    _level->update2Value(centre->getLevel(), animate);
    // The data centre's progress is a fraction and the ring takes percent: 0.4 becomes 40.
    const float percent = centre->getLevelProgress() * 100.0f;
    // A movement still running would go on changing the ring after the new value is set, so it is
    // stopped in both cases.
    _progress->stopActionByTag(kProgressTag);
    if (!animate) {
        _progress->setPercentage(percent);
        return;
    }
    stage::Action* move = stage::ProgressTo::create(kProgressTime, percent);
    move->setTag(kProgressTag);
    _progress->runAction(move);
}

void Level::checkUp() {
    // The level the badge is heading to, so that a count still running is no level change.
    if (_level->getTargetValue() != DataCenter::sharedCenter()->getLevel() && onLevelChanged)
        onLevelChanged();
}
