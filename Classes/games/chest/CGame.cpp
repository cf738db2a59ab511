/*
 * Runs the chest screen: a tap charges the gems and stores the whole outcome at once, and what
 * follows is a chain of animations that only reveals it. Control goes from menuChestbox through
 * _charge to onBoxOpened, then by prize type either to the next chest or through onGetStar and
 * checkStarNumb, with a big bonus shown in between if one was won. _outcome marks a chest in
 * progress and blocks further taps until dropChestbox clears it. _unshown keeps prizes already
 * paid out of the title bar, which shows the stored balance minus it.
 */
#include "games/chest/CGame.h"

#include "bridge/Dispather.h"
#include "data/DataCenter.h"
#include "dialogs/MoneyRainLayer.h"
#include "dialogs/store/StoreDialog.h"
#include "games/chest/ChestRoutes.h"
#include "games/chest/Chestbox.h"
#include "games/chest/Reward.h"
#include "lobby/Loading.h"
#include "lobby/Title.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/Hide.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/ProgressTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/RotateBy.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Shake.h"
#include "stage/actions/Show.h"
#include "stage/actions/Spawn.h"
#include "stage/actions/TargetedAction.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/BlendFunc.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/ProgressTimer.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

// All in seconds. kStarFly also times the flight of coins and gems to the title bar, and
// kBonusShake is both the length of the shake and the time given to the money rain.
constexpr float kShowReward = 0.3f;
constexpr float kRewardHold = 2.0f;
constexpr float kNextChest = 2.0f;
constexpr float kStarFly = 0.3f;
constexpr float kBonusWait = 1.0f;
constexpr float kBonusShake = 3.0f;
constexpr float kStarFade = 0.3f;

stage::Vec2 centre() {
    return stage::Vec2(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
}

const char* prizeSound(int type) {
    switch (type) {
        case ChestOutcome::kCoins:
            return "coins_get_mid";
        case ChestOutcome::kGems:
            return "exp_circle";
        default:
            return "get_star";
    }
}

}  // namespace

stage::Scene* CGame::scene() {
    return Loading::wrap(create());
}

CGame* CGame::create() {
    return stage::makeAutoreleased(new CGame(), &CGame::init);
}

bool CGame::init() {
    if (!stage::Layer::init()) return false;
    setKeyboardEnabled(true);
    Util::playBackMusic("bonus_bg", true);
    // The opened chest is a frame of the lobby's panel sheet.
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("panel1.plist");
    // Read before _addBar, which lights the stars from _counter; with the default 0 they would all
    // start dark.
    _counter = ChestRules::storedStars();
    _addDressing();
    _addBar();
    _addTitle();
    _lobby = ChestRules::storedLobby();
    _label = BMFontEx::create(_counter, "fnt-coins.fnt", false);
    _label->setPosition(107.5f, Util::fromTop(1151));
    addChild(_label);
    // Uses the title, the label and the bar, so it has to follow the creation of all three.
    updateData(false);
    dropChestbox();
    return true;
}

void CGame::_addDressing() {
    stage::Sprite* background = Util::create("cg_bg.jpg", false);
    background->setPosition(centre());
    background->setScale(Util::scale());
    addChild(background);
    // Chests get a layer of their own between background and title picture, so each new chest
    // keeps that depth although it is added much later.
    _chestLayer = stage::Layer::create();
    addChild(_chestLayer);
    stage::Sprite* title = Util::create("cg_title.png", false);
    title->setPosition(1032.5f, Util::fromTop(1106));
    addChild(title);
}

void CGame::_addBar() {
    stage::Sprite* barBg = Util::create("cg_bar_bg.png", false);
    barBg->setPosition(109.5f, Util::fromTop(631.5f));
    addChild(barBg);
    stage::Sprite* rules = Util::create("cg_bar_rules.png", false);
    rules->setPosition(261.5f, Util::fromTop(537.5f));
    addChild(rules);
    _bar = stage::ProgressTimer::create(Util::create("cg_bar.png", false));
    _bar->setType(stage::ProgressTimer::Type::BAR);
    // Midpoint and anchor at the bottom, with change in y only, make the bar grow upward from a
    // fixed foot.
    _bar->setMidpoint(stage::Vec2(0.5f, 0.0f));
    _bar->setBarChangeRate(stage::Vec2(0.0f, 1.0f));
    _bar->setAnchorPoint(stage::Vec2(0.5f, 0.0f));
    _bar->setPosition(108, Util::fromTop(1090));
    _bar->setPercentage(0);
    addChild(_bar);
    stage::Sprite* base = Util::create("cg_bar_star.png", false);
    base->setPosition(108, Util::fromTop(1074));
    addChild(base);
    for (int k = 0; k < kBarStars; ++k) {
        stage::Sprite* star = Util::create("cg_bar_star.png", false);
        star->setPosition(108, Util::fromTop(911 - 186.0f * k));
        // One star for every four counted: a counter of 9 gives 9 / 4 = 2, so stars 0 and 1 are
        // lit. An unlit star is also fully transparent, ready for the fade-in of _showStar.
        const bool lit = k < _counter / 4;
        star->setVisible(lit);
        star->setOpacity(lit ? 255 : 0);
        addChild(star);
        _stars[k] = star;
    }
}

void CGame::_addTitle() {
    _title = Title::create(3);
    _title->setPosition(0, Util::offsetY());
    addChild(_title, kTitleZ);
    _title->setBuyCoinsCallback([this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _openStore(StoreDialog::kCoinsTab);
    });
    _title->setBuyGemsCallback([this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _openStore(StoreDialog::kGemsTab);
    });
    _title->setHomeCallback([this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _goHome();
    });
}

// Shows the stored balances less what is still unshown, so it can be called at any step without
// giving a prize away early. The bar is a share of the 20 stars: a counter of 7 fills 35 percent.
void CGame::updateData(bool animated) {
    DataCenter* centre = DataCenter::sharedCenter();
    _title->getCoinsLabel()->update2Value(centre->getChips() - _unshown.chips, animated);
    _title->getGemsLabel()->update2Value(centre->getGems() - _unshown.gems, animated);
    _label->update2Value(_counter, false);
    const float percent = static_cast<float>(_counter) / ChestRules::kStarsMax * 100.0f;
    // A fill still running from an earlier call would go on changing the percentage set below.
    _bar->stopAllActions();
    if (animated) {
        _bar->runAction(stage::ProgressTo::create(0.3f, percent));
    } else {
        _bar->setPercentage(percent);
    }
}

Chestbox* CGame::getChest() const {
    return dynamic_cast<Chestbox*>(_chestLayer->getChildByTag(kChestTag));
}

// Clearing _outcome is what lets the next chest be tapped, so this runs only when the last reveal
// is over. The old chest goes first because getChest finds the current one by its tag.
void CGame::dropChestbox() {
    _outcome.reset();
    _chestLayer->removeChildByTag(kChestTag);
    Chestbox* chest = Chestbox::create();
    chest->setCallback([this](stage::Ref* sender) { menuChestbox(sender); },
                       [this](Chestbox* opened) { onBoxOpened(opened); });
    chest->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT);
    chest->setScale(0.6f);
    _chestLayer->addChild(chest, 0, kChestTag);
    chest->show();
}

// The animation starts only for a chest that was paid for. The first update shows the price gone
// but not the prize: with 10 gems and a chest holding 5, 13 are stored, 5 are unshown and 8
// appear.
void CGame::menuChestbox(stage::Ref*) {
    Util::playEffect("button");
    Chestbox* chest = getChest();
    // One chest opens once, even for a second tap delivered in the same frame.
    if (!chest || chest->isOpened() || _outcome || _leaving) return;
    if (!_charge()) return;
    Dispather::event("openchest");
    updateData(true);
    chest->open();
}

// Decides the chest and stores it with its price in one change; false when nothing was charged.
bool CGame::_charge() {
    DataCenter* centre = DataCenter::sharedCenter();
    // Too few gems opens the store instead; _outcome stays empty, so the same chest can be tapped
    // again afterwards.
    if (centre->getGems() < ChestRules::kPrice) {
        Util::playEffect("buyitnow");
        _openStore(StoreDialog::kGemsTab);
        return false;
    }
    // Decided from the stored counters, not from _counter, which is the value on screen and
    // changes only when a star lands.
    const ChestOutcome outcome =
        ChestRules::decide(ChestRules::storedStars(), ChestRules::storedTries(), _draw);
    const ChangeStatus status = centre->applyChange(ChestRules::change(outcome, ChestRules::storedOpened()));
    if (status != ChangeStatus::Applied) {
        stage::log("chest not opened: its change was not stored");
        return false;
    }
    // Set only once the change is applied, so a refused one leaves nothing to reveal.
    _outcome = outcome;
    // Prize and bonus are held back together. A chest of 500 coins holds back 500 chips; a star
    // that earns 1000 bonus chips holds back 1000, released when the star lands.
    _unshown.chips = outcome.bonusChips + (outcome.type == ChestOutcome::kCoins ? outcome.amount : 0);
    _unshown.gems = outcome.bonusGems + (outcome.type == ChestOutcome::kGems ? outcome.amount : 0);
    return true;
}

// Gives -1 while no chest is being opened.
int CGame::getType() const {
    return _outcome ? _outcome->type : -1;
}

void CGame::onBoxOpened(Chestbox* chest) {
    if (!_outcome) return;
    const int type = _outcome->type;
    const int64_t amount = _outcome->amount;
    Util::playEffect(prizeSound(type));
    // The chest's own prize shows now; a big bonus waits for its star.
    if (type == ChestOutcome::kCoins) _unshown.chips -= amount;
    if (type == ChestOutcome::kGems) _unshown.gems -= amount;

    stage::ParticleSystem* bubbles = stage::ParticleSystem::create("psx_bubbles.plist");
    if (bubbles) {
        bubbles->setPosition(centre());
        bubbles->setAutoRemoveOnFinish(true);
        addChild(bubbles, kRewardZ);
    }
    Util::playEffect("bubbles");

    // Starts at scale 0 and fully transparent, because _showReward grows it and fades it in.
    Reward* reward = Reward::create();
    reward->prepare(type, amount);
    reward->setPosition(centre());
    reward->setScale(0);
    reward->setOpacity(0);
    addChild(reward, kRewardZ);
    updateData(true);
    _showReward(reward, chest);
}

// A star goes on to onGetStar, which brings in the next chest itself. Coins and gems fly to their
// counter, then the chest is dismissed and the next one is scheduled here. The captured chest
// stays the current one until then, as no other can drop while this sequence runs.
void CGame::_showReward(Reward* reward, Chestbox* chest) {
    auto* appear =
        stage::Spawn::create(stage::MoveTo::create(kShowReward, centre() + stage::Vec2(0, 100)),
                             stage::ScaleTo::create(kShowReward, 1.0f), stage::FadeIn::create(kShowReward));
    if (reward->getType() == ChestOutcome::kStar) {
        reward->runAction(
            stage::Sequence::create(appear, stage::DelayTime::create(kRewardHold),
                                    stage::CallFunc::create([this, reward] { onGetStar(reward); }), nullptr));
        return;
    }
    const bool gems = reward->getType() == ChestOutcome::kGems;
    reward->runAction(
        stage::Sequence::create(appear, stage::DelayTime::create(kRewardHold),
                                stage::Spawn::create(stage::ScaleTo::create(kStarFly, 0.1f),
                                                     stage::MoveTo::create(kStarFly, _counterPosition(gems))),
                                stage::CallFunc::create([this, chest] {
                                    chest->dismiss(1.0f);
                                    _dropAfter(kNextChest);
                                }),
                                stage::RemoveSelf::create(), nullptr));
}

// The title bar's coin or gem counter in this layer's space.
stage::Vec2 CGame::_counterPosition(bool gems) const {
    // The label's position is in its parent's space, so it goes through world space to reach the
    // space the reward moves in.
    BMFontEx* counter = gems ? _title->getGemsLabel() : _title->getCoinsLabel();
    const stage::Node* parent = counter->getParent();
    const stage::Vec2 world =
        parent ? parent->convertToWorldSpace(counter->getPosition()) : counter->getPosition();
    return convertToNodeSpace(world);
}

void CGame::onGetStar(Reward* reward) {
    stage::log(">> on get stat");
    // An endless action cannot be a step of a sequence, so the spin runs beside the flight and
    // ends when the reward removes itself.
    reward->runAction(stage::RepeatForever::create(stage::RotateBy::create(3.0f, 360.0f)));
    reward->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::MoveTo::create(kStarFly, stage::Vec2(103.5f, Util::fromTop(1092))),
                             stage::ScaleTo::create(kStarFly, 0.3f)),
        stage::CallFunc::create([this] {
            checkStarNumb();
            if (Chestbox* chest = getChest()) chest->dismiss(0);
        }),
        stage::RemoveSelf::create(), nullptr));
}

// Runs when the star lands on the bar: takes over the stored counter, releases the held-back bonus
// to the title bar and schedules the next chest, either directly or at the end of the bonus show.
void CGame::checkStarNumb() {
    if (!_outcome) return;
    // The counter was stored with the chest; here it reaches the bar.
    _counter = _outcome->starsAfter;
    _unshown = Unshown();
    const bool bonus = _outcome->hasBonus();
    if (bonus) {
        stage::log("show big bonus");
        stage::log("%s", ChestRules::bonusLog(_counter));
    }
    _updateBarStars();
    updateData(true);
    if (bonus) {
        _showBigBonus();
    } else {
        _dropAfter(1.0f);
    }
}

// Goes both ways, so stars also go out when the new counter is lower than the one shown.
void CGame::_updateBarStars() {
    for (int k = 0; k < kBarStars; ++k) {
        if (k < _counter / 4) {
            _showStar(_stars[k]);
        } else {
            _hideStar(_stars[k]);
        }
    }
}

void CGame::_showBigBonus() {
    // One reward is shown, and gems take precedence over chips.
    const bool gems = _outcome->bonusGems > 0;
    Reward* reward = Reward::create();
    reward->prepare(gems ? ChestOutcome::kGems : ChestOutcome::kCoins,
                    gems ? _outcome->bonusGems : _outcome->bonusChips);
    reward->setPosition(centre());
    reward->setVisible(false);
    addChild(reward, kRewardZ);
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    // The steps add up to 1 s of waiting, 3 s of rain and shaking and 0.3 s of fading; the next
    // chest falls 1 s later. The shake acts on the whole scene but is timed by the reward's
    // sequence, so without a running scene the fade follows at once.
    std::vector<stage::FiniteTimeAction*> steps{stage::DelayTime::create(kBonusWait), stage::Show::create(),
                                                stage::CallFunc::create([this] {
                                                    MoneyRainLayer* rain = MoneyRainLayer::create();
                                                    rain->autoDismiss(kBonusShake);
                                                    addChild(rain, kRewardZ);
                                                })};
    if (running)
        steps.push_back(
            stage::TargetedAction::create(running, stage::Shake::create(kBonusShake, 10.0f, 0.001f)));
    steps.push_back(stage::FadeOut::create(0.3f));
    steps.push_back(stage::CallFunc::create([this] { _dropAfter(1.0f); }));
    steps.push_back(stage::RemoveSelf::create());
    reward->runAction(stage::Sequence::create(steps));
}

// The wait runs on this layer, not on the reward, since callers remove the reward right afterwards
// and its actions would end with it.
void CGame::_dropAfter(float delay) {
    runAction(stage::Sequence::create(stage::DelayTime::create(delay),
                                      stage::CallFunc::create([this] { dropChestbox(); }), nullptr));
}

void CGame::_showStar(stage::Sprite* star) {
    // A star already lit is left alone, so only a newly reached one fades in and flashes.
    if (star->isVisible()) return;
    star->setVisible(true);
    star->runAction(stage::FadeIn::create(kStarFade));
    stage::Sprite* flash = Util::create("cg_bar_star.png", false);
    flash->setBlendFunc(stage::BlendFunc::ONE_ONE);
    flash->setPosition(star->getPosition());
    addChild(flash);
    flash->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::ScaleTo::create(kStarFade, 2.0f), stage::FadeOut::create(kStarFade)),
        stage::RemoveSelf::create(), nullptr));
}

void CGame::_hideStar(stage::Sprite* star) {
    // Hiding comes after the fade; it also resets the visibility that _showStar tests before
    // lighting the star again.
    star->runAction(
        stage::Sequence::create(stage::FadeOut::create(kStarFade), stage::Hide::create(), nullptr));
}

void CGame::_openStore(int tab) {
    addChild(StoreDialog::create(tab), kRewardZ);
}

void CGame::_goHome() {
    // A second tap or back key during the fade must not start another scene change; menuChestbox
    // checks the same flag, so no chest is bought while leaving.
    if (_leaving) return;
    _leaving = true;
    ChestRoutes::openLobby(_lobby);
}

void CGame::onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) {
    if (keyCode != stage::EventKeyboard::KeyCode::KEY_BACK) return;
    _goHome();
    event->stopPropagation();
}
