/*
 * Runs a slot machine's screen, from laying out the title, panel, reels and war road to taking
 * each spin from tap to pay. checkAndSpin() checks the cost and starts the view; the view calls
 * _onCharge(), which charges the spin and keeps it in _stake, and later onSpinOver(), which
 * settles it and hands a summary to the spin-over node. The node's events come back through
 * onSOH() to _react(), which opens dialogs or starts the next automatic or free spin. The charge
 * must come before the settlement, because win, level reward and experience are read from the
 * stake fixed then.
 */
#include "games/Game.h"

#include <algorithm>
#include <cstdlib>

#include "bridge/Dispather.h"
#include "data/BoosterRules.h"
#include "data/DataCenter.h"
#include "data/LevelTable.h"
#include "data/PlayReminder.h"
#include "data/PlaySession.h"
#include "data/SpinCost.h"
#include "data/UserDefaultSQL.h"
#include "dialogs/DialogModal.h"
#include "dialogs/RecoveredSpinNotice.h"
#include "games/Booster.h"
#include "games/GameDialogs.h"
#include "games/GameRoutes.h"
#include "games/MachineCatalogue.h"
#include "games/NewbieScript.h"
#include "games/SOHEvent.h"
#include "games/SpinOverHandler.h"
#include "games/SpinOverNode.h"
#include "games/SpinPanel.h"
#include "games/side/SideGameTaps.h"
#include "games/war/WarLayer.h"
#include "korvel/machine_rules.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "korvel/view/SymbolView.h"
#include "lobby/Level.h"
#include "lobby/Title.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Repeat.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Shake.h"
#include "stage/actions/Show.h"
#include "stage/actions/Spawn.h"
#include "stage/base/Log.h"
#include "stage/events/Event.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/scene/TransitionFade.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"
#include "utils/comp/MenuItemEx.h"

namespace {

constexpr float kButtonHit = 1.2f;
constexpr int kMegaWinTimes = 6;
constexpr float kMachineFade = 0.5f;
// The war road strip beside the reels, above the machine's backdrop and frame.
constexpr float kWarX = -4;
// Measured down from the top of the fixed area; _addWarRoad() subtracts it from kFIXED_HEIGHT
// because y grows upward.
constexpr float kWarFromTop = 1164;
constexpr float kWarWidth = 260;
constexpr float kWarHeight = 1095;
constexpr int kWarZ = 1;
constexpr float kHomeFade = 0.3f;
// The wait before the level display is refreshed when onMatchExp() has no flying piece to time it
// by.
constexpr float kLevelRefreshWithoutFlight = 0.5f;
constexpr float kReminderCheck = 1.0f;  // seconds

// A value in [low, high] hundredths, as seconds or a scale.
float randomHundredths(int low, int high) {
    // Both ends can come up: for 9 and 13 the remainder is 0 to 4, giving 0.09 to 0.13. high must
    // not be below low, since low - 1 would make the divisor zero.
    return static_cast<float>(low + lrand48() % (high - low + 1)) / 100.f;
}

// Whether the node runs an action with this tag (the spin-over events and reactions carry theirs).
bool runsTagged(stage::Node* node, int tag) {
    return node->getActionByTag(tag) != nullptr;
}

}  // namespace

// ---- creation ----

stage::Scene* Game::scene(int machine, Game** out) {
    Game* game = create(machine);
    // Written before the null check, so the caller's pointer becomes null, not stale, when the
    // machine is unknown.
    if (out) *out = game;
    if (!game) return nullptr;
    stage::Scene* scene = stage::Scene::create();
    // Screens are laid out in the fixed area; the layer centres it on screens of other shapes.
    stage::LayerColor* layout =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    layout->setPosition(Util::offsetX(), Util::offsetY());
    scene->addChild(layout);
    layout->addChild(game);
    return scene;
}

Game* Game::create(int machine) {
    const MachineCatalogue::Machine* row = MachineCatalogue::find(machine);
    if (!row) {
        stage::log("game: no machine %d", machine);
        return nullptr;
    }
    return row->create();
}

// The order matters: the paylines must be loaded before updataData() works out the total bet from
// their number, and the title and panel must exist before it fills their labels. The reels are not
// made here but in _initMachine().
bool Game::init() {
    if (!stage::Layer::init()) return false;
    setKeyboardEnabled(true);
    stage::SpriteFrameCache* frames = stage::SpriteFrameCache::getInstance();
    for (const std::string& sheet : MachineCatalogue::sharedSheets()) frames->addSpriteFramesWithFile(sheet);
    _centre = DataCenter::sharedCenter();
    _levelShown = _centre->getLevel();
    // Play opens at the highest bet the player's level allows.
    _betIndex = _centre->getMaxBetIndex(_levelShown);
    // The data centre is told the bet per line here and again wherever _betIndex changes, so the
    // two stay in step.
    _centre->setExpBonus(_centre->getBet(_betIndex));
    _machine = gameID();
    _freeSpins = FreeSpinRun(_centre, _machine);
    paylines();
    _addTitle();
    _addPanel();
    _addWarRoad();
    _addSpinOverNode();
    updataData();
    schedule([this](float) { _checkReminder(); }, kReminderCheck, "play_reminder");
    Dispather::event("game" + std::to_string(_machine));
    return true;
}

Game::~Game() {
    // Gives back the references _openDialog() took that _dialogShown() has not yet released.
    for (stage::Node* dialog : _dialogs) dialog->release();
}

// Clearing first lets this run again without doubling the lines. Their number enters the total bet
// and the cost of a spin, so extra lines would raise the price.
void Game::paylines() {
    korvel::parser::clear_paylines(_engine.parser);
    for (const std::string& line : korvel::machine_rules::game_paylines())
        korvel::parser::prepare_paylines(_engine.parser, line);
}

void Game::_addTitle() {
    _title = Title::create(2);
    _title->setPosition(0, Util::offsetY());
    _title->setOptCallback([this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _openDialog(GameDialogs::options());
    });
    _title->setBuyCoinsCallback([this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _openDialog(GameDialogs::store(1));
    });
    _title->setHomeCallback([this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _homeAction();
    });
    _title->setPaytableCallback([this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _openDialog(GameDialogs::paytable(_machine));
    });
    _title->setBoostCallback([this](stage::Ref*) { _openBoost(); });
    addChild(_title, kTopZ);
}

void Game::_addPanel() {
    _panelLayer = stage::Layer::create();
    // scene() raises the layout by offsetY, and this takes it back, so the panel's origin lies at
    // world height 0: with an offset of 40, 40 - 40 = 0.
    _panelLayer->setPosition(0, -Util::offsetY());
    addChild(_panelLayer, kTopZ);
    _addPanelImage("panel2_bg.png", kFIXED_WIDTH / 2, 1210.5f);
    _mediumWin = stage::ParticleSystem::create("psx_pq.plist");
    if (_mediumWin) {
        _mediumWin->setPosition(1290, Util::fromTop(1216.5f));
        // Kept still until _winFeedback() restarts it for a win. The effect is optional, so a null
        // system is passed over both here and there.
        _mediumWin->stopSystem();
        _panelLayer->addChild(_mediumWin);
    }
    _level = Level::create();
    _level->setPosition(130, Util::fromTop(1105));
    // Only notes the rise. onSpinOver() hands the flag to the spin-over node, and _showLevelUp()
    // clears it when the dialog opens.
    _level->onLevelChanged = [this] { _levelUp = true; };
    _panelLayer->addChild(_level);
    _addPanelImage("img_bet_bg.png", 607, 1216.5f);
    _addPanelImage("img_win_bg.png", 1290, 1216.5f);
    _boosterBadge = Util::create("X2.png", false);
    _boosterBadge->setPosition(1490, Util::fromTop(1191));
    _boosterBadge->setVisible(false);
    _panelLayer->addChild(_boosterBadge);
    _addSpinPanel();
    _addBetButtons();
    _addCounters();
}

void Game::_addPanelImage(const std::string& name, float x, float d) {
    stage::Sprite* sprite = Util::create(name, false);
    sprite->setPosition(x, Util::fromTop(d));
    _panelLayer->addChild(sprite);
}

void Game::_addSpinPanel() {
    wwSpinPanelConf conf = MachineCatalogue::spinPanel();
    conf.spinCallback = [this](stage::Ref* sender) { menuSpinNor(sender); };
    conf.autoCallback = [this](stage::Ref* sender) { menuSpinNorLong(sender); };
    conf.stopAutoCallback = [this](stage::Ref* sender) { menuSpinAuto(sender); };
    conf.stopCallback = [this](stage::Ref* sender) { menuSpinStop(sender); };
    _addPanelImage("spin_down.png", 1785.5f, 1097.5f);
    _panel = SpinPanel::create();
    _panel->prepare(conf);
    _panel->setPosition(1785.5f, Util::fromTop(1107.5f));
    _panelLayer->addChild(_panel);
    _addPanelImage("spin_up.png", 1786, 1218.5f);
}

void Game::_addBetButtons() {
    _btnIncBet = Util::cretaeMenuCustom(
        "btn_inc_bet.png", [this](stage::Ref* s) { menuIncBet(s); }, kButtonHit, nullptr, false);
    _btnIncBet->setPosition(823, Util::fromTop(1216.5f));
    _panelLayer->addChild(_btnIncBet);
    _btnDecBet = Util::cretaeMenuCustom(
        "btn_dec_bet.png", [this](stage::Ref* s) { menuDecBet(s); }, kButtonHit, nullptr, false);
    _btnDecBet->setPosition(386, Util::fromTop(1216.5f));
    _panelLayer->addChild(_btnDecBet);
    _btnDouble = Util::cretaeMenuCustom(
        "btn_double.png",
        [this](stage::Ref*) {
            Util::playEffect("sfx/button");
            _openDoubleUp();
        },
        kButtonHit, nullptr, false);
    _btnDouble->setPosition(1726, Util::fromTop(913));
    // Its caption must read the right way round all through the turn.
    _btnDouble->runAction(Util::flipFacing(true));
    _btnDouble->setVisible(false);
    _panelLayer->addChild(_btnDouble);
}

void Game::_addCounters() {
    _betLabel = BMFontEx::create(0, "fnt-bet.fnt", false);
    _betLabel->setPosition(615, Util::fromTop(1241));
    _panelLayer->addChild(_betLabel);
    _winLabel = BMFontEx::create(0, "fnt-coins.fnt", false);
    _winLabel->setPosition(1293, Util::fromTop(1243));
    _panelLayer->addChild(_winLabel);
    _smallWin = stage::ParticleSystem::create("psx_spinwin.plist");
    if (_smallWin) {
        _smallWin->setPosition(_winLabel->getPosition());
        _smallWin->stopSystem();
        _panelLayer->addChild(_smallWin);
    }
}

void Game::_addSpinOverNode() {
    _sohNode = SpinOverNode::create();
    _sohNode->callback = [this](SOHEvent* event) { onSOH(event); };
    addChild(_sohNode);
}

// Backdrop and frame go in first, then the reels, then the flowers. The result is false when
// prepare() left no view, as when configureEngine() refuses the machine.
bool Game::_initMachine() {
    _dress();
    _beforePrepare();
    prepare();
    _addFlowers();
    return _view != nullptr;
}

void Game::prepare() {
    _prepareMachine();
}

void Game::_dress() {
    const MachineCatalogue::Machine* row = MachineCatalogue::find(_machine);
    if (!row) return;
    const MachineCatalogue::Dressing& dressing = row->dressing;
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dressing.spriteSheet);
    stage::Sprite* backdrop = Util::create(dressing.backdrop, false);
    backdrop->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    backdrop->setScale(Util::scale());
    addChild(backdrop);
    stage::Sprite* frame = Util::create(dressing.frame, false);
    frame->setPosition(kFIXED_WIDTH / 2, Util::fromTop(MachineCatalogue::kFrameFromTop));
    addChild(frame);
}

void Game::_prepareMachine() {
    // Machines 1 and 2 weigh the wild by the player's level, read once as the machine is made.
    if (!MachineCatalogue::configureEngine(_machine, _centre->getLevel(), &_engine)) return;
    // The record is made from the engine just configured, and its callbacks are set before the
    // view receives it. It stays a member because the bonus code later asks it for frame names.
    _conf = MachineCatalogue::record(_machine, _engine);
    _conf.on_result = [this](const korvel::wwResultConf& report) { onSpinOver(report); };
    _conf.on_charge = [this](const korvel::wwResultConf& report) { return _onCharge(report); };
    _bindHandlers(_conf);
    _view = SlotMachineRollDown::create();
    _view->prepare(_engine, _conf);
    addChild(_view);
}

// The handlers show a match or note it for onSpinOver(). What the three codes are worth was
// already put into the stake and the awards by _stakeOf() and _awardsOf() at the charge.
void Game::_bindHandlers(korvel::wwMachineConf& conf) {
    using rules = korvel::machine_rules;
    conf.special_handlers[rules::exp_code] = [this](const korvel::wwMachineConf::symbol_nodes& s) {
        onMatchExp(s);
    };
    conf.special_handlers[rules::scatter_code] = [this](const korvel::wwMachineConf::symbol_nodes& s) {
        onMatchScatters(s);
    };
    conf.special_handlers[rules::bonus_code] = [this](const korvel::wwMachineConf::symbol_nodes& s) {
        onMatchBonus(s);
    };
}

void Game::_addFlowers() {
    for (bool mirrored : {false, true}) {
        stage::Sprite* flower = Util::create(MachineCatalogue::kFlower, false);
        flower->setPosition(mirrored ? MachineCatalogue::kRightFlowerX : MachineCatalogue::kLeftFlowerX,
                            Util::fromTop(MachineCatalogue::kFlowerFromTop));
        flower->setFlippedX(mirrored);
        addChild(flower);
    }
}

// A scene can be entered again, for instance when a side game pushed over it is popped. The labels
// are refreshed at each entry, while _resumed lets a stored series or bonus be taken up at the
// first one alone. Without a view there is nothing to resume on.
void Game::onEnter() {
    stage::Layer::onEnter();
    _btnDouble->setVisible(false);
    updataData();
    RecoveredSpinNotice::showIfAny();
    if (!_resumed && _view) _resume();
}

void Game::updataData() {
    _betLabel->update2Value(getTotalBet(), false);
    _title->updateData(true);
    _winLabel->update2Value(_lastWin, _lastWin != 0);
}

// The stake on display, from the selected bet and all paylines. A free-spin series may play at
// another one, which _costOf() works out.
int64_t Game::getTotalBet() const {
    return SpinCost::totalBet(_centre->getBet(_betIndex),
                              static_cast<int64_t>(_engine.parser.paylines.size()));
}

// ---- bets and booster ----

bool Game::canChangeBet() const {
    // Refuses while something still rests on the present bet: rolling reels, a queued event or
    // reaction, a free-spin series, or a panel that is not ready. _openBoost() and _home() ask the
    // same question, so a condition added here also governs the booster and leaving. Without a
    // view the answer is no.
    return _view && !_view->spinning && !_eventPending() && !_freeSpins.playing() &&
           _panel->getStatus() == SpinPanel::STATUS_READY;
}

void Game::menuIncBet(stage::Ref*) {
    Util::playEffect("sfx/button");
    // The hint has done its work at the first tap, so it ends even when the bet cannot change.
    _disableMaxbetTips();
    if (!canChangeBet()) return;
    // The limit is read from the current level at each tap, so a level gained during play opens
    // its bets at once. At the limit the tap changes nothing.
    if (_betIndex < _centre->getMaxBetIndex(_centre->getLevel())) {
        ++_betIndex;
        _centre->setExpBonus(_centre->getBet(_betIndex));
        updataData();
    }
}

void Game::menuDecBet(stage::Ref*) {
    Util::playEffect("sfx/button");
    if (!canChangeBet()) return;
    if (_betIndex > 0) {
        --_betIndex;
        _centre->setExpBonus(_centre->getBet(_betIndex));
        updataData();
    }
}

void Game::setBooster(int multiplier) {
    // Keeps what apply() returns, not what was passed in, so _booster holds an accepted multiplier
    // or 0.
    _booster = Booster::apply(multiplier, _boosterBadge);
}

void Game::_openBoost() {
    Util::playEffect("sfx/button");
    if (!canChangeBet()) return;
    _openDialog(GameDialogs::boost(
        this, _booster, [this] { _openDialog(GameDialogs::store(2)); },
        [this](int value) { setBooster(value); }, [this] { setBooster(0); }));
}

// ---- the spin cycle ----

void Game::menuSpinNor(stage::Ref*) {
    Util::playEffect("sfx/button");
    checkAndSpin(korvel::tapped_spin);
}

void Game::menuSpinNorLong(stage::Ref*) {
    Util::playEffect("sfx/active_auto");
    // Clears a stop left over from an earlier series, which would otherwise be handed on after the
    // first spin of this one.
    _stopAuto = false;
    checkAndSpin(korvel::auto_spin);
}

void Game::menuSpinAuto(stage::Ref*) {
    // The spin under way is not touched: onSpinOver() passes the flag on as stop_auto, so the
    // series can end once that spin is paid.
    _stopAuto = true;
}

void Game::menuSpinStop(stage::Ref*) {
    Util::playEffect("sfx/button");
    // The sound ends with the tap; onSpinOver() stops it for spins that run to their own end.
    Util::stopEffect(_reelSound);
    _view->stop();
}

// Returns -1 when the cost cannot be met, otherwise the view's answer. The counters, the sound and
// the cleared win come only after acceptance, so a spin that does not start leaves the last win
// and the DOUBLE button as they were.
int Game::checkAndSpin(int spinType) {
    korvel::wwSpinConf request;
    // A free spin plays at the stake of the spin that awarded its series, whatever bet is shown.
    const int64_t seriesBet = _freeSpins.betPerLine(spinType);
    request.bet = seriesBet > 0 ? seriesBet : _centre->getBet(_betIndex);
    request.type = spinType;
    request.extra = 1;
    // May drop the booster, so it has to run before the spin is charged at a cost that includes
    // it.
    if (!beforeSpin(request)) {
        stage::log("no much conis or gems, can not spin.");
        _panel->change2Status(SpinPanel::STATUS_READY);
        _openStoreForCoins();
        return -1;
    }
    if (!_debugReels.empty()) {
        request.debug = true;
        request.reels = _debugReels;
    }
    // Reels fixed for a development run win over the scripted first spins.
    _newbie = _debugReels.empty() && isNewbieSpin(request);
    // _onCharge() is called from within this call. So there are three outcomes: accepted and
    // charged, refused because the machine was not ready, or not charged, and _spinRefused() tells
    // the last two apart.
    int answer = _view->spin(request);
    if (answer != SlotMachineRollDown::kSpinAccepted) {
        _spinRefused(spinType, answer);
        return answer;
    }
    // Counted only once the spin is accepted, so a refused one gets the same scripted reels at the
    // next try.
    if (_newbie) UserDefaultSQL::getInstance()->setIntegerForKey(kNewbieKey, _newbieCount() + 1);
    // isIdle() compares this with _spinsOver to see whether a result is still to come.
    ++_spinsStarted;
    if (spinType != korvel::free_spin) Dispather::event("spin");
    _reelSound = Util::playEffect(spinType == korvel::free_spin ? "spin_fs" : "spin", true);
    _lastWin = 0;
    _btnDouble->setVisible(false);
    afterSpin(request);
    updataData();
    return answer;
}

// Puts the screen back according to the case. A free spin refused by a busy machine changes
// nothing, since _nextFreeSpin() tries it again; a free spin that was not charged pauses the
// series and frees the screen; any other spin just makes the panel ready.
void Game::_spinRefused(int spinType, int answer) {
    _newbie = false;
    if (answer == SlotMachineRollDown::kSpinRefused)
        stage::log(">> slots machine not in idea status ,can not spin");
    // A free spin that the machine did not take stays to play; the series goes on with it.
    if (spinType == korvel::free_spin && answer == SlotMachineRollDown::kSpinRefused) return;
    if (spinType == korvel::free_spin) {
        // The series stays stored as it is and goes on at the machine's next entry.
        stage::log("free spins paused: a free spin was not charged");
        _freeSpins.pause();
        _panel->change2Status(SpinPanel::STATUS_READY);
        // Without this the blocker would outlive the series, and isIdle() would stay false.
        removeChildByTag(kBlockerTag);
        _disaleFSTips();
        return;
    }
    _panel->change2Status(SpinPanel::STATUS_READY);
}

void Game::_openStoreForCoins() {
    // Both the check before a spin and a failed charge lead here; the tag keeps a second store
    // from opening over the first.
    if (getChildByTag(kStoreTag)) return;
    Util::playEffect("sfx/no_money");
    _openDialog(GameDialogs::store(1), kStoreTag);
}

// A booster the player has too few gems for is dropped, not held against the spin. It must go
// first, because _costOf() reads _booster: with 3 gems and a booster costing 5, the booster
// becomes 0 and the spin is judged without it. Free spins drop it too.
bool Game::beforeSpin(korvel::wwSpinConf& request) {
    if (request.type == korvel::free_spin || _centre->getGems() < BoosterRules::gemCost(_booster))
        setBooster(0);
    return SpinCost::affordable(_costOf(request), _centre->getChips(), _centre->getGems());
}

int Game::_newbieCount() const {
    return UserDefaultSQL::getInstance()->getIntegerForKey(kNewbieKey, 0);
}

// Writes the scripted reels into the request as well as answering, and leaves the request alone
// when the answer is false. The stored count picks the script's entry, from 0 to kSpins - 1, and
// only paid spins on machine 1 use it.
bool Game::isNewbieSpin(korvel::wwSpinConf& request) {
    int count = _newbieCount();
    if (count >= NewbieScript::kSpins || request.type == korvel::free_spin || _machine != 1) return false;
    request.debug = true;
    request.reels = NewbieScript::reels(count);
    return true;
}

// The result is already known at the charge, so payout, window and rules are stored together with
// the cost. _stake and the series' stake change only after chargeSpin() succeeds; a failed charge
// leaves both as they were, and returning false tells the view not to go on.
bool Game::_onCharge(const korvel::wwResultConf& report) {
    PendingSpin stake = _stakeOf(report);
    const SpinAwards awards = _awardsOf(stake, report.result);
    if (!_centre->chargeSpin(stake, awards)) {
        stage::log("spin not charged: chips %lld, gems %lld", static_cast<long long>(_centre->getChips()),
                   static_cast<long long>(_centre->getGems()));
        // The check before the spin let it go, yet the charge finds it too dear: as for too few coins.
        if (!SpinCost::affordable(stake, _centre->getChips(), _centre->getGems())) _openStoreForCoins();
        return false;
    }
    _stake = stake;
    // onMatchScatters() calls award() later, which resets count and total but not the stake, so
    // the bet kept here survives it.
    if (awards.series) _freeSpins.keepStake(*awards.series);
    return true;
}

// Free spins and a bonus game the spin triggers, kept with its charge until played, so that a run cut
// short gives them at the machine's next entry.
SpinAwards Game::_awardsOf(const PendingSpin& stake, const korvel::result& result) const {
    SpinAwards awards;
    for (const korvel::wicombination& rule : result.wicombinations) {
        if (rule.code == korvel::machine_rules::scatter_code) {
            // Full length and nothing won, the same start that FreeSpinRun::award() gives, so a
            // series resumed from the record equals one played straight on.
            awards.series = FreeSpinSeries{_machine, korvel::machine_rules::free_spins_per_award, 0,
                                           stake.betPerLine, stake.lines};
        } else if (rule.code == korvel::machine_rules::bonus_code) {
            PendingBonus bonus;
            bonus.machine = _machine;
            bonus.betPerLine = stake.betPerLine;
            // The number of symbols is what matters: three cells store the code three times, from
            // which _resume() makes three names and three positions.
            bonus.symbols.assign(rule.cells.size(), rule.code);
            awards.bonus = bonus;
        }
    }
    return awards;
}

// A series goes before a bonus game: when both are stored, this entry takes up the series and does
// not look at the bonus. Records of other machines are left where they are.
void Game::_resume() {
    _resumed = true;
    if (_freeSpins.resume(_centre->getBet(_betIndex), static_cast<int>(_engine.parser.paylines.size()))) {
        _startFreeSpins();
        // A resumed series has no spin-over event to set it going, so its first spin is started
        // here, three seconds after the dialog opens.
        runAction(stage::Sequence::create(stage::DelayTime::create(3.0f),
                                          stage::CallFunc::create([this] { _nextFreeSpin(); }), nullptr));
        return;
    }
    std::optional<PendingBonus> bonus = _centre->pendingBonus();
    if (bonus && bonus->machine == _machine) {
        stage::log("bonus game resumed");
        _bonusBet = bonus->betPerLine;
        _bonusNames.assign(bonus->symbols.size(), _conf.frame_of(korvel::machine_rules::bonus_code));
        // Where the symbols stood is not stored, so all of them start from the middle of the
        // screen.
        _bonusPositions.assign(bonus->symbols.size(), stage::Vec2(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2));
        _showBonusDialog();
    }
}

// What the spin asked for costs, for the check before it and for its charge alike.
PendingSpin Game::_costOf(const korvel::wwSpinConf& request) const {
    PendingSpin cost;
    cost.machine = _machine;
    cost.betPerLine = request.bet;
    const int seriesLines = _freeSpins.lines(request.type);
    cost.lines = seriesLines > 0 ? seriesLines : static_cast<int>(_engine.parser.paylines.size());
    // A free spin is costed without a booster whether or not beforeSpin() has dropped it yet.
    cost.booster = request.type == korvel::free_spin ? 0 : _booster;
    cost.spinType = request.type;
    return cost;
}

// Adds the outcome to the cost, so that the settlement needs nothing but this record. The lines,
// bet and booster come from _costOf(), the same source as the check before the spin.
PendingSpin Game::_stakeOf(const korvel::wwResultConf& report) const {
    PendingSpin stake = _costOf(report.spin);
    stake.payout = report.result.payout;
    stake.window = report.result.window.get_desc();
    for (const korvel::wicombination& rule : report.result.wicombinations) {
        stake.rules.push_back(rule.code);
        // Each experience symbol brings the bonus once: at 20 a symbol, three symbols add 60.
        if (rule.code == korvel::machine_rules::exp_code)
            stake.expBonus +=
                _centre->getExpBonus(stake.betPerLine) * static_cast<int64_t>(rule.cells.size());
    }
    // The experience gained is the bet per line plus the symbols' bonus, e.g. 100 + 60 = 160,
    // while the size of the reward goes by the total bet. expBonus must therefore be complete by
    // now.
    stake.levelupReward = _levelupRewardFor(stake.betPerLine + stake.expBonus,
                                            SpinCost::totalBet(stake.betPerLine, stake.lines));
    bool awards = false;
    for (int code : stake.rules) awards = awards || code == korvel::machine_rules::scatter_code;
    // The scatter handler has not run yet, so _freeSpins still has the old count; a new award is
    // read from the rules instead.
    stake.freeSpinsLeft = awards ? korvel::machine_rules::free_spins_per_award : _freeSpins.left();
    stake.paidLines = _paidLines(report.result);
    return stake;
}

// The paying lines as the view will draw them: in the order of the outcomes, in their colours.
std::vector<PaidLine> Game::_paidLines(const korvel::result& result) const {
    std::vector<PaidLine> lines;
    const std::vector<std::vector<int>>& paylines = _engine.parser.paylines;
    for (size_t i = 0; i < result.outcomes.size(); ++i) {
        const korvel::outcome& o = result.outcomes[i];
        if (!o.is_win) continue;
        PaidLine line;
        // The payline's place in the parser's list, counted from 0. One that is not in the list
        // would give the list's size.
        line.line =
            static_cast<int>(std::find(paylines.begin(), paylines.end(), o.payline) - paylines.begin());
        // Counts the cells that take part: a lookline of 1, 1, 1, 0, 0 has length 3.
        for (int look : o.lookline) line.length += look != 0;
        line.pay = o.payout;
        const auto& colors = _view->conf.payline_colors;
        // Colours go by the outcome's place with losing outcomes counted: a win at place 4 takes
        // colour 4 even when it is the first win.
        auto color = colors.find(static_cast<int>(i));
        // Packed as red, green, blue from the high byte down: 255, 128, 0 becomes 0xFF8000.
        // Without an entry the line keeps its default colour.
        if (color != colors.end())
            line.color =
                (uint32_t{color->second.r} << 16) | (uint32_t{color->second.g} << 8) | color->second.b;
        lines.push_back(line);
    }
    return lines;
}

// The reward of the level the spin's experience reaches, fixed with its stake; 0 when it stays.
int64_t Game::_levelupRewardFor(int64_t xpGain, int64_t totalBet) const {
    // The table is built once and shared by all later calls.
    static const std::map<int, int64_t> thresholds = LevelTable::build();
    // The experience is not paid yet, so the level after the spin is worked out from the present
    // total plus the gain and compared with the present level.
    if (LevelTable::levelOf(thresholds, _centre->getXp() + xpGain) == _centre->getLevel()) return 0;
    return _centre->getBonusByBet(totalBet);
}

void Game::afterSpin(const korvel::wwSpinConf& request) {
    _warExpChanged(request.type);
    _level->checkUp();
    // The returned time is when the first piece lands, so the level display moves on arrival, not
    // at the start of the flight.
    float delay = _expFly(_panel->getPosition(), _level->getPosition(), request.bet, true, 0);
    _refreshLevelAfter(delay);
}

void Game::onMatchExp(const korvel::wwMachineConf::symbol_nodes& symbols) {
    stage::log(">> match exp, size:%lud", static_cast<unsigned long>(symbols.size()));
    Util::playEffect("sfx/exp");
    float delay = 0;
    int64_t each = _centre->getExpBonus(_stake.betPerLine);
    for (stage::Node* symbol : symbols) {
        symbol->runAction(stage::Sequence::create(stage::ScaleTo::create(0.3f, 1.2f),
                                                  stage::ScaleTo::create(0.3f, 1.0f), nullptr));
        // The symbols and the flying pieces have different parents, so the position goes through
        // world space into the panel layer's own.
        stage::Vec2 from = _panelLayer->convertToNodeSpace(symbol->convertToWorldSpace(stage::Vec2(0, 0)));
        float d = _expFly(from, _level->getPosition(), each, false, 0);
        // The first flight that takes any time sets the delay. If no pieces fly it stays 0, and
        // the fixed half second is used below.
        if (delay == 0) delay = d;
    }
    // The experience itself is paid with the spin's win, when the view reports the result.
    _refreshLevelAfter(delay > 0 ? delay : kLevelRefreshWithoutFlight);
}

void Game::_refreshLevelAfter(float delay) {
    runAction(stage::Sequence::create(stage::DelayTime::create(delay),
                                      stage::CallFunc::create([this] { _level->updateData(true); }),
                                      nullptr));
}

// Only notes the bonus; the dialog waits for the spin-over events. It has to run before
// onSpinOver(), which passes _bonus on. The bet is kept apart from _stake because the game opens
// later.
void Game::onMatchBonus(const korvel::wwMachineConf::symbol_nodes& symbols) {
    stage::log("bonus");
    _bonus = true;
    _bonusBet = _stake.betPerLine;
    _bonusNames.clear();
    _bonusPositions.clear();
    for (stage::Node* symbol : symbols) {
        auto* view = dynamic_cast<korvel::SymbolView*>(symbol);
        // A node that is no symbol view still adds an empty name, so names and positions stay
        // paired by index.
        _bonusNames.push_back(view ? _conf.frame_of(view->symbol.code) : std::string());
        // Taking off the layout's offset turns a world point into one in the fixed area: x 540
        // with an offset of 40 becomes 500.
        _bonusPositions.push_back(symbol->convertToWorldSpace(stage::Vec2(0, 0)) -
                                  stage::Vec2(Util::offsetX(), Util::offsetY()));
    }
}

void Game::onMatchScatters(const korvel::wwMachineConf::symbol_nodes&) {
    stage::log("free spin");
    // Must come before onSpinOver(), which tells the awarding spin from a free one by the full
    // count. Scatters during a series start the count and total afresh.
    _freeSpins.award();
    stage::log("_fs:%d", _freeSpins.left());
}

void Game::onSpinOver(const korvel::wwResultConf& result) {
    stage::log("onSpinOver, spin type:%d, spin bet:%lld, payouts:%lld", result.spin.type,
               static_cast<long long>(result.spin.bet), static_cast<long long>(result.result.payout));
    ++_spinsOver;
    Util::stopEffect(_reelSound);
    // A copy, so the figures below stay those of the spin that has just ended, whatever happens to
    // _stake.
    const PendingSpin stake = _stake;
    _lastWin = SpinCost::win(stake);
    // Settled before the labels and the level are refreshed, since both read their values from the
    // data centre.
    if (!_centre->settleSpin()) stage::log("spin not settled: no spin pending");
    // Added, not assigned: rewards gather here until _showLevelUp() shows the sum and sets it back
    // to 0.
    _levelupReward += stake.levelupReward;
    updataData();
    // May set _levelUp through onLevelChanged, so it has to run before the summary below is
    // filled.
    _level->checkUp();
    // The experience of its experience symbols came with the pay: the war road hears of it now, not at
    // the next spin (which a visit's last spin never has).
    if (stake.expBonus > 0) _warExpChanged(stake.spinType);
    // The payout is turned into multiples of the bet per line: 500 at a bet of 100 is 5. The test
    // for zero keeps the division valid.
    _warWon(stake.spinType, stake.betPerLine > 0 ? stake.payout / stake.betPerLine : 0, stake.payout);
    _btnDouble->setVisible(_lastWin != 0 && _panel->getStatus() != SpinPanel::STATUS_FREE);
    _freeSpins.settled(stake.spinType, _lastWin);
    wwSOHConf conf;
    conf.target = this;
    conf.level_up = _levelUp;
    conf.stop_auto = _stopAuto;
    // With a total bet of 100, a win of 600 or more is a mega win and 599 is not.
    conf.mega_win = _lastWin >= kMegaWinTimes * SpinCost::totalBet(stake.betPerLine, stake.lines);
    conf.won = _lastWin > 0;
    conf.bonus = _bonus;
    conf.puzzle = _puzzle;
    // fs equals fs_max only right after an award, because step() lowers the count as soon as the
    // first free spin is accepted.
    conf.fs = _freeSpins.left();
    conf.fs_max = korvel::machine_rules::free_spins_per_award;
    _sohNode->handle(result, conf);
    if (conf.won && !conf.mega_win) _winFeedback(result, SpinCost::totalBet(stake.betPerLine, stake.lines));
}

// Called for wins that are not mega wins. At a total bet of 100, a win of 60 gets the small effect
// and 250 the medium one; five of a kind gets the small one whatever it pays.
void Game::_winFeedback(const korvel::wwResultConf& result, int64_t totalBet) {
    if (_lastWin < totalBet || SpinOverNode::isFiveaKind(result)) {
        Util::playEffect("spin_win");
        if (_smallWin) _smallWin->resetSystem();
        return;
    }
    Util::playEffect("spinwin_m");
    if (_mediumWin) _mediumWin->resetSystem();
}

// ---- spin-over reactions ----

void Game::onSOH(SOHEvent* event) {
    // Only the number is carried into the delayed action, so the event object need not outlive its
    // dispatch.
    const int code = event->getCode();
    // The reaction waits for the next action step, out of the dispatch of the event.
    stage::Action* react = stage::Sequence::create(
        stage::DelayTime::create(0), stage::CallFunc::create([this, code] { _react(code); }), nullptr);
    // _eventPending() looks for this tag; until the reaction has run, the bet cannot change, the
    // player cannot go home and the scene is not idle.
    react->setTag(kReactionTag);
    runAction(react);
}

void Game::_react(int code) {
    switch (code) {
        case SOHEvent::SHOW_FIVEAKIND:
            _openDialog(GameDialogs::fiveAKind(_lastWin));
            break;
        case SOHEvent::SHOW_MEAGAWIN:
            _openDialog(GameDialogs::megaWin(_lastWin));
            break;
        case SOHEvent::SHOW_FREESPIN:
            _startFreeSpins();
            break;
        case SOHEvent::SHOW_LEVELUP:
            _showLevelUp();
            break;
        case SOHEvent::SHOW_BONUSGAME:
            _showBonusDialog();
            break;
        case SOHEvent::SPIN_AUTO:
            // Between two automatic spins the machine is idle: a due reminder holds the next one.
            if (PlayReminder::due()) {
                _showReminder(true);
            } else {
                checkAndSpin(korvel::auto_spin);
            }
            break;
        case SOHEvent::SPIN_FS:
            _nextFreeSpin();
            break;
        case SOHEvent::STOP_AUTOSPIN:
        case SOHEvent::STOP_NORMALSPIN:
            _panel->change2Status(SpinPanel::STATUS_READY);
            break;
        case SOHEvent::STOP_FREESPIN:
            _endFreeSpins();
            break;
        case SOHEvent::PUZZLE_PAUSE:
            // Puts the flag down so that the next spin's summary does not report the puzzle again.
            _puzzle = false;
            break;
        default:
            break;
    }
}

void Game::_startFreeSpins() {
    _openDialog(GameDialogs::freeSpins(_freeSpins.left()));
    _panel->change2Status(SpinPanel::STATUS_FREE);
    _panel->onFreeSpin(_freeSpins.left());
    // Scatters during a series lead here again while the blocker is still up. One is enough, as
    // the end of the series removes it by tag once.
    if (getChildByTag(kBlockerTag)) return;
    DialogModal* blocker = DialogModal::create();
    addChild(blocker, kDialogZ, kBlockerTag);
}

void Game::_nextFreeSpin() {
    int answer = checkAndSpin(korvel::free_spin);
    if (answer == SlotMachineRollDown::kSpinRefused) {
        // The machine was still busy: the same free spin is tried again on the next step.
        stage::Action* retry = stage::Sequence::create(
            stage::DelayTime::create(0), stage::CallFunc::create([this] { _nextFreeSpin(); }), nullptr);
        // Tagged like a reaction, so the scene counts as busy while the retry waits.
        retry->setTag(kReactionTag);
        runAction(retry);
        return;
    }
    if (answer != SlotMachineRollDown::kSpinAccepted) return;
    // The panel gets the count including the spin just begun: with 10 left it is given 10, and
    // step() then leaves 9. A spin that was not accepted never reaches step(), so none is lost.
    _panel->onFreeSpin(_freeSpins.left());
    _freeSpins.step();
    _enableFSTips();
}

// The total is for the dialog alone, since the win of each free spin was settled in onSpinOver().
// Ending the series also removes its stored record, so a later entry does not take it up again.
void Game::_endFreeSpins() {
    const int64_t total = _freeSpins.end();
    _panel->change2Status(SpinPanel::STATUS_READY);
    removeChildByTag(kBlockerTag);
    _openDialog(GameDialogs::freeSpinTotal(total));
    _disaleFSTips();
}

// The flag and the gathered reward are taken and cleared before the dialog opens, so the next rise
// starts from nothing.
void Game::_showLevelUp() {
    _levelUp = false;
    int level = _centre->getLevel();
    int64_t reward = _levelupReward;
    _levelupReward = 0;
    // The reward was paid with the spin that reached the level.
    _openDialog(GameDialogs::levelUp(level, reward, [this] { _afterLevelUp(); }));
    updataData();
    _level->updateData(true);
    // Compares with the level last shown, not with the one just below, so a rise from 3 to 5 still
    // gives the hint when 4 was the level that opened a higher bet. _levelShown may change only
    // after this.
    if (_centre->getMaxBetIndex(level) != _centre->getMaxBetIndex(_levelShown)) _enableMaxbetTips();
    _levelShown = level;
}

// Runs once the level dialog calls back. The rate dialog belongs to level 3 exactly, so a player
// who goes from 2 straight to 4 does not get it here; below 3 nothing follows.
void Game::_afterLevelUp() {
    int level = _centre->getLevel();
    if (level == 3) {
        _openDialog(GameDialogs::rate());
    } else if (level >= 4) {
        Dispather::showCBADs("Level Complete");
    }
}

void Game::_showBonusDialog() {
    _bonus = false;
    Util::playEffect("bonus_voice");
    // The bonus stays pending until the game has paid its last pick (Bonus1 clears it).
    _openDialog(GameDialogs::bonus(_bonusNames, _bonusPositions, [this] { onBonus(); }));
}

void Game::onBonus() {}

void Game::_pushBonusGame() {
    // Opened at the bet of the spin that won it, or the stored bet after a resume, not at the bet
    // now selected. A machine without a bonus scene gives null and play stays here.
    stage::Scene* bonus = GameRoutes::bonus(_machine, _bonusBet);
    if (!bonus) return;
    stage::Director::getInstance()->pushScene(stage::TransitionFade::create(kMachineFade, bonus));
}

// Once per win, however many taps reach DOUBLE before the button is gone; the game's pay is keyed to
// the spin, so even a second game could not pay.
void Game::_openDoubleUp() {
    const int64_t spin = _centre->lastChargeSeq();
    if (_lastWin <= 0 || spin == _doubledSpin) return;
    _doubledSpin = spin;
    _btnDouble->setVisible(false);
    // The second argument ties the game to one charge: for charge 57 it is "spin 57".
    stage::Scene* doubleUp = GameRoutes::doubleUp(_lastWin, "spin " + std::to_string(spin));
    if (!doubleUp) return;
    stage::Director::getInstance()->pushScene(stage::TransitionFade::create(kMachineFade, doubleUp));
}

// A null dialog is ignored, and one that already has a parent is not added again. The reference
// taken here lets _dialogShown() ask for the parent even after the dialog has closed, and pruning
// on each opening keeps the list short. The newest goes last, an order waitingTap() relies on.
void Game::_openDialog(stage::Node* dialog, int tag) {
    if (!dialog) return;
    if (!dialog->getParent()) addChild(dialog, kDialogZ, tag);
    _dialogShown();
    dialog->retain();
    _dialogs.push_back(dialog);
}

// ---- hints and alerts ----

void Game::_enableMaxbetTips() {
    // Ends a running hint first, so two loops never pulse under the same tag.
    _disableMaxbetTips();
    stage::Action* tips = stage::RepeatForever::create(stage::Sequence::create(
        stage::DelayTime::create(0.5f), stage::CallFunc::create([this] {
            // A copy pulses over the button, which itself stays as it is. It is gone after 0.3 +
            // 0.1 = 0.4 seconds, before the next appears 0.5 seconds after it.
            stage::Sprite* copy = Util::create("btn_inc_bet.png", false);
            copy->setPosition(_btnIncBet->getPosition());
            _panelLayer->addChild(copy);
            copy->runAction(stage::Sequence::create(
                stage::Spawn::create(stage::ScaleTo::create(0.3f, 1.2f), stage::FadeOut::create(0.25f),
                                     nullptr),
                stage::DelayTime::create(0.1f), stage::RemoveSelf::create(), nullptr));
        }),
        nullptr));
    tips->setTag(kMaxBetTipsTag);
    runAction(tips);
}

void Game::_disableMaxbetTips() {
    // Stops new copies only; one already on screen removes itself.
    stopActionByTag(kMaxBetTipsTag);
}

void Game::_enableFSTips() {
    // The war road stays hidden through the series, until _disaleFSTips() shows it again when the
    // series ends or pauses.
    _warShow(false);
    Util::playEffect("fs_tips");
    if (stage::Scene* running = stage::Director::getInstance()->getRunningScene())
        running->runAction(stage::Shake::create(0.6f, 10, 10, 0.03f));
    stage::Size size = stage::Director::getInstance()->getWinSize();
    stage::LayerColor* red = stage::LayerColor::create(stage::Color4B(255, 0, 0, 0), size.width, size.height);
    // Undoes the layout's offset so that the flash, sized to the window, covers all of it and not
    // only the fixed area.
    red->setPosition(-Util::offsetX(), -Util::offsetY());
    addChild(red, kDialogZ);
    // Three pulses of 0.1 + 0.2 seconds, 0.9 in all, after which the layer removes itself.
    red->runAction(stage::Sequence::create(
        stage::Repeat::create(stage::Sequence::create(stage::FadeTo::create(0.1f, 120),
                                                      stage::FadeTo::create(0.2f, 0), nullptr),
                              3),
        stage::RemoveSelf::create(), nullptr));
}

void Game::_disaleFSTips() {
    _warShow(true);
}

// Sends pieces off one after another and returns the time until the first one lands, for callers
// that refresh the level then. When the amount is worth no pieces, nothing flies and outDelay
// comes back unchanged.
float Game::_expFly(const stage::Vec2& from, const stage::Vec2& to, int64_t amount, bool fromPanel,
                    float outDelay) {
    int pieces = Util::pieces(amount);
    float firstDuration = outDelay;
    for (int i = 0; i < pieces; ++i) {
        stage::Sprite* piece = Util::create("exp.png", false);
        piece->setBlendFunc(stage::BlendFunc::ADDITIVE);
        piece->setVisible(false);
        piece->setOpacity(0);
        piece->setScale(randomHundredths(100, 190));
        piece->setPosition(from);
        _panelLayer->addChild(piece, kDialogZ);
        // Piece 0 leaves at once and piece 3 after 0.27 to 0.39 seconds. The factor is drawn anew
        // for each piece, so later ones may overtake each other.
        float wait = static_cast<float>(i) * randomHundredths(9, 13);
        stage::Sequence* path = fromPanel ? Util::flyPath(
                                                to, [] {}, [] {})
                                          : Util::flyPathSlots(from, to, [] {});
        stage::Sequence* flight = stage::Sequence::create(
            stage::DelayTime::create(wait), stage::Show::create(),
            stage::Spawn::create(stage::FadeIn::create(0.06f), path, nullptr), nullptr);
        if (i == 0) firstDuration = flight->getDuration();
        piece->runAction(flight);
    }
    return firstDuration;
}

void Game::_evilCoinsFly(const stage::Vec2& from, const stage::Vec2& to, int64_t amount) {
    Util::playEffect("sfx/coins_fly");
    // One coin for each bet per line in the amount, held between 5 and 10: at a bet of 100, 300
    // gives 5 coins, 700 gives 7 and 5000 gives 10. Before any spin there is no stake, and the
    // count falls to 5.
    int64_t count = _stake.betPerLine > 0 ? amount / _stake.betPerLine : 0;
    if (count < 5) count = 5;
    if (count > 9) count = 10;
    for (int64_t i = 0; i < count; ++i) {
        stage::Sprite* coin = Util::create("coin-s.png", false);
        coin->setVisible(false);
        coin->setOpacity(0);
        coin->setScale(randomHundredths(100, 140));
        coin->setPosition(from);
        _panelLayer->addChild(coin, kDialogZ);
        float wait = static_cast<float>(i) * randomHundredths(12, 17);
        std::function<void()> arrived = [] {};
        // The first coin has no wait, so the counter in the title moves as it arrives; the others
        // change nothing.
        if (i == 0) arrived = [this] { _title->updateData(true); };
        coin->runAction(
            stage::Sequence::create(stage::DelayTime::create(wait), stage::Show::create(),
                                    stage::Spawn::create(stage::FadeIn::create(0.06f),
                                                         Util::flyPathEvils(from, to, arrived), nullptr),
                                    nullptr));
    }
}

// ---- the war road ----

void Game::_addWarRoad() {
    _war = WarLayer::create();
    wwWarLayerConf conf;
    conf.x = kWarX;
    conf.y = kFIXED_HEIGHT - kWarFromTop;
    conf.size = stage::Size(kWarWidth, kWarHeight);
    // A defeated enemy's coins fly from its cell to the coin counter.
    conf.reward = [this](const stage::Vec2& from, int64_t amount) {
        stage::Node* coins = _title->getCoinsLabel();
        const stage::Vec2 to = coins->convertToWorldSpace(
            stage::Vec2(coins->getContentSize().width / 2, coins->getContentSize().height / 2));
        // The callback gets its start in world space and the target was converted to it above;
        // both are brought into the panel layer, the parent of the coins.
        _evilCoinsFly(_panelLayer->convertToNodeSpace(from), _panelLayer->convertToNodeSpace(to), amount);
    };
    _war->prepare(conf);
    addChild(_war, kWarZ);
}

void Game::_warExpChanged(int spinStatus) {
    _war->onExpChanged(spinStatus);
}

void Game::_warWon(int spinType, int64_t lines, int64_t payout) {
    _war->onWin(spinType, lines, payout);
}

void Game::_warShow(bool shown) {
    _war->setVisible(shown);
}

// ---- the play-time reminder ----

void Game::_checkReminder() {
    // A reminder that falls due during play is not lost: the test comes again each second until
    // the scene is idle. In an automatic series the scene is not idle between spins, so _react()
    // makes the check there.
    if (PlayReminder::due() && isIdle()) _showReminder(false);
}

// Shown between spins only; an automatic series it held goes on with "keep playing".
void Game::_showReminder(bool heldAutoSpin) {
    PlayReminder::shown();
    PlaySession& session = PlaySession::instance();
    stage::log("play-time reminder: %.0f s played", session.playedSeconds());
    _autoHeld = heldAutoSpin;
    _openDialog(GameDialogs::playReminder(
        session.playedSeconds(), session.coinsWonOrLost(),
        [this] {
            // Without a held series, "keep playing" only goes back to the machine. The flag is
            // cleared before the spin, so a second call cannot start another.
            if (!_autoHeld) return;
            _autoHeld = false;
            checkAndSpin(korvel::auto_spin);
        },
        [this] {
            _autoHeld = false;
            // Ends the held automatic series on the panel before the scene is left. _leave() is
            // called directly, so canChangeBet() has no say in the player's choice to go.
            _panel->change2Status(SpinPanel::STATUS_READY);
            _leave();
        }));
}

// ---- home ----

void Game::onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) {
    if (keyCode != stage::EventKeyboard::KeyCode::KEY_BACK) return;
    // The key is used up even when the series or canChangeBet() then refuses it, so no other
    // listener acts on it.
    if (event) event->stopPropagation();
    if (_freeSpins.playing()) return;  // a free-spin series plays to its end
    _home();
}

void Game::_home() {
    // Leaving keeps to the rule for changing the bet: not during a spin, an automatic run or a
    // waiting reaction.
    if (!canChangeBet()) return;
    _leave();
}

void Game::_leave() {
    // Saved before the machine's scene is replaced.
    _centre->_save();
    stage::Director::getInstance()->replaceScene(
        stage::TransitionFade::create(kHomeFade, GameRoutes::home()));
    checkAndShowADS();
}

// The stored counter goes 0, 1, 2, 3, 4 over the first four departures. The fifth finds 4, calls
// showCBADs() and sets 3; after that 3 and 4 take turns, so every second departure makes the call.
void Game::checkAndShowADS() {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    int timer = defaults->getIntegerForKey(kHomeTimerKey, 0);
    stage::log("hometimer:%d", timer);
    if (timer <= 2) {
        ++timer;
    } else if (timer % 2 == 1) {
        timer = 4;
    } else {
        Dispather::showCBADs("Home Screen");
        timer = 3;
    }
    defaults->setIntegerForKey(kHomeTimerKey, timer);
    defaults->flushSoon();
}

// ---- automatic play ----

stage::Vec2 Game::spinButtonPoint() const {
    const stage::Size& size = _panel->getContentSize();
    return _panel->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
}

// Looks for both halves of the way back from a spin: the event still queued on this node by the
// spin-over handler, and the reaction that onSOH() or a free-spin retry has scheduled.
bool Game::_eventPending() const {
    auto* self = const_cast<Game*>(this);
    return runsTagged(self, SpinOverHandler::kEventTag) || runsTagged(self, kReactionTag);
}

// Tidies and answers at once: a dialog without a parent has been closed, so it leaves the list and
// its reference is released. The order of those still shown is kept.
bool Game::_dialogShown() {
    std::vector<stage::Node*> shown;
    for (stage::Node* dialog : _dialogs) {
        if (dialog->getParent()) {
            shown.push_back(dialog);
        } else {
            dialog->release();
        }
    }
    _dialogs.swap(shown);
    return !_dialogs.empty();
}

// The machine's scene is the one on screen: no side game or transition over it.
bool Game::_onTop() const {
    const stage::Node* root = this;
    while (root->getParent()) root = root->getParent();
    return root == stage::Director::getInstance()->getRunningScene();
}

bool Game::isIdle() const {
    bool dialogUp = const_cast<Game*>(this)->_dialogShown();
    // The panel's look follows its status on the next step: idle once the spin button takes taps.
    const MenuItemEx* spinButton = _panel->getNorButton();
    // The two spin counts cover the moment when the reels have stopped but the result has not been
    // reported, which the spinning flag alone would miss.
    return _onTop() && _view && !_view->spinning && !_eventPending() && !dialogUp &&
           !getChildByTag(kBlockerTag) && _spinsOver == _spinsStarted &&
           _panel->getStatus() == SpinPanel::STATUS_READY && spinButton->isEnabled() &&
           spinButton->isVisible();
}

bool Game::rolling() const {
    return _view && _view->spinning;
}

bool Game::waitingTap(stage::Vec2* at) {
    // A side game pushed over the machine comes first.
    if (!_onTop()) return SideGameTaps::passTap(stage::Director::getInstance()->getRunningScene(), at);
    // Called for its tidying: closed dialogs must leave the list before the loop asks each for a
    // tap.
    _dialogShown();
    // The one on top first.
    for (auto it = _dialogs.rbegin(); it != _dialogs.rend(); ++it) {
        // A dialog that offers no tap does not end the search; the one below it is asked next.
        if (GameDialogs::passTap(*it, at)) return true;
    }
    // The dialogs of the machine's own side games (the puzzle's).
    return SideGameTaps::passTap(this, at);
}
