/*
 * Shows the war road in a clipped strip and animates what happens on it: experience slides the
 * token forward, a win strikes an enemy, and a finished road scrolls out below the next one.
 * WarCenter decides whether a move or a kill succeeds; the layer asks it and then plays what the
 * returned status calls for. prepare has to run before onExpChanged or onWin, because it loads the
 * first road and token that they work on and stores the level and progress that later changes are
 * compared with.
 */
#include "games/war/WarLayer.h"

#include "data/DataCenter.h"
#include "games/war/EvilView.h"
#include "games/war/Mover.h"
#include "games/war/RoadView.h"
#include "games/war/WarCenter.h"
#include "korvel/wwSpinConf.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Log.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/ScissorNode.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

const float kCentreX = 130.0f;
const float kCentreFromTop = 616.5f;
const float kFrameX = 126.0f;
const int kFrameZ = 1000;
const float kFirstThird = 0.33f;
const float kSecondThird = 0.66f;
// Marks the slide alone, so stopping it leaves the token's other action, the delayed appearance
// started in loadRoad, running.
const int kSlideTag = 0x3a7;

}  // namespace

// Null when init fails. Otherwise the layer is autoreleased, so the caller has to add it to a
// parent or retain it to keep it.
WarLayer* WarLayer::create() {
    auto* layer = new WarLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WarLayer::init() {
    if (!stage::Layer::init()) return false;
    _center = WarCenter::getInstance();
    _data = DataCenter::sharedCenter();
    _clip = stage::ScissorNode::create();
    addChild(_clip);
    return true;
}

void WarLayer::prepare(const wwWarLayerConf& conf) {
    _x = conf.x;
    _y = conf.y;
    _size = conf.size;
    _reward = conf.reward;
    _clip->setClippingRegion(
        stage::Rect(_x + Util::offsetX(), _y + Util::offsetY(), _size.width, _size.height));
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("war.plist");
    stage::Sprite* frame = Util::create("war_bg.png", true);
    frame->setPosition(kFrameX, kFIXED_HEIGHT - kCentreFromTop);
    _clip->addChild(frame, kFrameZ);
    // The starting point for _shouldStep. With the initial level 0 left in place, a first report
    // at level 5 would count as a level change and move the token.
    _level = _data->getLevel();
    _progress = _data->getLevelProgress();
    loadRoad();
}

void WarLayer::loadRoad() {
    // Null on the first call, from prepare: that road is placed at once, without scrolling.
    RoadView* old = _roadView;
    _roadView = RoadView::create(_center->getRoad());
    _roadView->setPosition(kCentreX, kFIXED_HEIGHT - kCentreFromTop);
    _clip->addChild(_roadView);
    _mover = Mover::create();
    // The token is a child of its road, so it is placed in the road's coordinates and scrolls
    // along with it. Each road gets a token of its own.
    _mover->setPosition(_center->getRoad().cellPosition(_center->getCurPos()));
    // Below the enemies: a token standing on an enemy's cell shows the enemy it fights.
    _roadView->addChild(_mover, 0);
    if (!old) return;
    // The new road comes down from above while the old one leaves below.
    const float height = _roadView->getContentSize().height;
    // With a height of 400 and the old road at y 100, the new one starts at 500; both move down
    // 400, ending at 100 and -300.
    _roadView->setPositionY(old->getPositionY() + height);
    _roadView->runAction(stage::MoveBy::create(3.0f, stage::Vec2(0, -height)));
    old->runAction(stage::Sequence::create(stage::MoveBy::create(3.0f, stage::Vec2(0, -height)),
                                           stage::RemoveSelf::create(), nullptr));
    _mover->setVisible(false);
    _mover->setScale(0);
    // A local copy, so the delayed call shows this road's token even if _mover points to another
    // by then.
    Mover* mover = _mover;
    _mover->runAction(stage::Sequence::create(stage::DelayTime::create(3.0f),
                                              stage::CallFunc::create([mover] { mover->setVisible(true); }),
                                              stage::ScaleTo::create(0.3f, 1.0f), nullptr));
}

bool WarLayer::_shouldStep(int level, float progress) const {
    // A new level counts by itself, since progress may have dropped, say from 0.9 to 0.1.
    if (level != _level) return true;
    // From 0.40 to 0.70 steps here, and from 0.70 to 0.80 does not step. A jump from 0.10 to 0.70
    // is caught by the last test and gives one step, not two.
    if (progress >= kSecondThird && _progress >= kFirstThird && _progress < kSecondThird) return true;
    return progress >= kFirstThird && _progress >= 0 && _progress < kFirstThird;
}

void WarLayer::onExpChanged(int spinType) {
    if (spinType == korvel::free_spin) return;
    const int level = _data->getLevel();
    const float progress = _data->getLevelProgress();
    stage::log("pre per:%f, cur per:%f", _progress, progress);
    // Without a step _progress keeps its old value, so small gains add up: after 0.20 and 0.30, a
    // report of 0.35 is still compared with the progress of the last step.
    if (!_shouldStep(level, progress)) return;
    _level = level;
    _step(progress);
}

void WarLayer::_step(float progress) {
    // Stored before the move is tried, so a move that WarCenter turns down still uses up this
    // third.
    _progress = progress;
    const wwMoveConf moved = _center->move();
    stage::log("move return status:%d", moved.status);
    if (moved.status != wwMoveConf::kMoved && moved.status != wwMoveConf::kOnEvil) return;
    // A second step within the slide of the first goes on from where the token is.
    _mover->stopActionByTag(kSlideTag);
    stage::Action* slide = stage::MoveTo::create(0.5f, moved.position);
    slide->setTag(kSlideTag);
    _mover->runAction(slide);
}

void WarLayer::onWin(int spinType, int64_t multiples, int64_t payout) {
    stage::log("war onWin, mutiples:%lld, win:%lld", static_cast<long long>(multiples),
               static_cast<long long>(payout));
    if (spinType == korvel::free_spin || multiples <= 0 || payout <= 0) return;
    const wwKillConf killed = _center->kill(multiples, payout);
    stage::log("kill return status:%d", killed.status);
    if (killed.status == wwKillConf::kFailed) {
        stage::log("kill fail");
        return;
    }
    stage::log("kill scuess, update evil");
    // The enemy's view and screen position have to be taken now: loadRoad replaces _roadView and
    // sets the old road moving.
    RoadView* hitRoad = _roadView;
    EvilView* view = hitRoad->evilView(killed.evil.id);
    if (view) view->update(killed.evil);
    const stage::Vec2 cell = view ? view->convertToWorldSpaceAR(stage::Vec2()) : stage::Vec2();
    if (killed.status == wwKillConf::kRoadComplete) {
        loadRoad();
        stage::log("kill scuess, update road");
    }
    if (killed.reward > 0) _showReward(killed.reward, cell);
}

void WarLayer::_showReward(int64_t reward, const stage::Vec2& cell) {
    if (_reward) _reward(cell, reward);
    BMFontEx* counter = BMFontEx::create(reward, "fnt-coins.fnt", true);
    counter->setPosition(kCentreX, kFIXED_HEIGHT - kCentreFromTop);
    counter->setScale(0);
    // Added to the layer and not to _clip, so the counter can rise 200 above the strip without
    // being cut off. It removes itself after 2.5 seconds.
    addChild(counter, kFrameZ + 1);
    counter->runAction(stage::Sequence::create(
        stage::ScaleTo::create(0.5f, 1.0f), stage::MoveBy::create(0.5f, stage::Vec2(0, 200)),
        stage::DelayTime::create(1.0f), stage::FadeOut::create(0.5f), stage::RemoveSelf::create(), nullptr));
}
