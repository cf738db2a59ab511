#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/PendingSpin.h"
#include "data/SpinAwards.h"
#include "games/AutoSpinTarget.h"
#include "games/FreeSpinRun.h"
#include "korvel/engine.h"
#include "korvel/wwMachineConf.h"
#include "korvel/wwResultConf.h"
#include "korvel/wwSpinConf.h"
#include "stage/base/Create.h"
#include "stage/scene/Layer.h"

namespace stage {
class EventCustom;
class Node;
class ParticleSystem;
class Ref;
class Scene;
class Sprite;
}  // namespace stage
class BMFontEx;
class DataCenter;
class Level;
class SOHEvent;
class WarLayer;
class SlotMachineRollDown;
class SpinOverNode;
class SpinPanel;
class Title;

// The scene layer of one slot machine: the engine and the machine view, the spin panel, the bet and
// win counters, the title bar and level badge and the spin-over node. Runs the spin cycle: check the
// funds, charge the spin as soon as the engine has decided it, let the view roll it, pay it when the
// last reel lands and react to the jobs the spin-over handler posts. Game1 ... Game6 supply the
// machine: its number, dressing, rules and bonus game.
class Game : public stage::Layer, public AutoSpinTarget {
  public:
    static constexpr int kBlockerTag = 100;  // touch blocker of a free-spin series
    static constexpr int kStoreTag = 101;    // the one store opened for lack of coins
    static constexpr int kMaxBetTipsTag = 102;
    static constexpr int kReactionTag = 103;  // a spin-over reaction waiting for the next step
    static constexpr int kDialogZ = 11;
    static constexpr int kTopZ = 10;
    static constexpr const char* kNewbieKey = "nbss";
    static constexpr const char* kHomeTimerKey = "hometimer";

    // A machine of the catalogue (MachineCatalogue) in a scene of its own (the game layer in *game when
    // asked); nullptr for any other number or when it cannot be set up.
    static stage::Scene* scene(int machine, Game** game = nullptr);
    static Game* create(int machine);

    // --- The game's own operations, in slot order.
    virtual void paylines();
    virtual void onSpinOver(const korvel::wwResultConf& result);
    virtual void onMatchExp(const korvel::wwMachineConf::symbol_nodes& symbols);
    virtual void onMatchBonus(const korvel::wwMachineConf::symbol_nodes& symbols);
    virtual void onMatchScatters(const korvel::wwMachineConf::symbol_nodes& symbols);
    // False when the coins fall short of the total bet (the booster switches off on too few gems).
    virtual bool beforeSpin(korvel::wwSpinConf& request);
    virtual void afterSpin(const korvel::wwSpinConf& request);
    // Turns one of the first spins of machine 1 into its scripted spin; the count moves on only once
    // the machine took the spin.
    virtual bool isNewbieSpin(korvel::wwSpinConf& request);
    // The machine view's answer (SlotMachineView::kSpinAccepted ...), or -1 when the funds fell short.
    virtual int checkAndSpin(int spinType);
    virtual void menuIncBet(stage::Ref* sender);
    virtual void menuDecBet(stage::Ref* sender);
    virtual void menuSpinNor(stage::Ref* sender);
    virtual void menuSpinNorLong(stage::Ref* sender);
    virtual void menuSpinAuto(stage::Ref* sender);
    virtual void menuSpinStop(stage::Ref* sender);
    virtual void updataData();
    virtual int gameID() const = 0;
    virtual void onBonus();

    bool init() override;
    void onEnter() override;
    ~Game() override;
    void onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) override;

    void onSOH(SOHEvent* event);
    // Logs and keeps the multiplier (2, 3, 5, 10; anything else switches the booster off) and shows
    // its badge.
    void setBooster(int multiplier);
    // Counts a return to the lobby; every second one from the fifth on shows an advertisement.
    static void checkAndShowADS();
    // Every spin that is not scripted becomes a debug spin with these reels (codes top first); empty:
    // the engine decides. For development runs and pictures.
    void setDebugReels(const std::vector<std::string>& reels) { _debugReels = reels; }

    // --- AutoSpinTarget.
    stage::Vec2 spinButtonPoint() const override;
    bool isIdle() const override;
    unsigned spinsStarted() const override { return _spinsStarted; }
    unsigned spinsOver() const override { return _spinsOver; }
    bool rolling() const override;
    bool waitingTap(stage::Vec2* at) override;

    // --- State for the scene's owner and its tests.
    // Idle and no spin-over event pending: bet, boost and home act only then.
    bool canChangeBet() const;
    int getBetIndex() const { return _betIndex; }
    int64_t getTotalBet() const;
    int64_t getLastWin() const { return _lastWin; }
    int getFreeSpinsLeft() const { return _freeSpins.left(); }
    int64_t getFreeSpinTotal() const { return _freeSpins.total(); }
    int getBooster() const { return _booster; }
    bool isLevelUp() const { return _levelUp; }
    bool isBonus() const { return _bonus; }
    bool isPuzzle() const { return _puzzle; }
    bool isAutoSpinHeld() const { return _autoHeld; }
    const PendingSpin& getStake() const { return _stake; }
    const korvel::engine& getEngine() const { return _engine; }
    SlotMachineRollDown* getMachineView() const { return _view; }
    SpinPanel* getSpinPanel() const { return _panel; }
    Title* getTitle() const { return _title; }
    WarLayer* getWarLayer() const { return _war; }
    Level* getLevelBadge() const { return _level; }
    BMFontEx* getBetCounter() const { return _betLabel; }
    BMFontEx* getWinCounter() const { return _winLabel; }
    stage::Sprite* getDoubleButton() const { return _btnDouble; }
    stage::Sprite* getIncBetButton() const { return _btnIncBet; }
    stage::Sprite* getDecBetButton() const { return _btnDecBet; }
    stage::Sprite* getBoosterBadge() const { return _boosterBadge; }
    stage::Node* getPanelLayer() const { return _panelLayer; }
    const korvel::wwMachineConf& getMachineConf() const { return _conf; }
    const std::vector<std::string>& getBonusNames() const { return _bonusNames; }
    const std::vector<stage::Vec2>& getBonusPositions() const { return _bonusPositions; }

  protected:
    Game() = default;

    // --- For the machines (Game1 ... Game6).
    template <typename Machine>
    static Machine* _create() {
        return stage::makeAutoreleased(new Machine(), &Game::init);
    }
    // After the game's own set-up: the dressing, what the machine adds before its rules (_beforePrepare),
    // prepare() and the flowers.
    bool _initMachine();
    virtual void _beforePrepare() {}
    // The engine, the presentation record and the machine view.
    virtual void prepare();
    // Loads the machine's sprite sheet, adds its backdrop and frame.
    void _dress();
    // Engine from the machine's rules at the player's level, the presentation record, the machine view.
    void _prepareMachine();
    // The flower ornaments above the machine view.
    void _addFlowers();
    // The scene's handlers of the special symbols; a machine adds its own.
    virtual void _bindHandlers(korvel::wwMachineConf& conf);
    // Pushes the machine's bonus game for the bet of the spin that triggered it.
    void _pushBonusGame();
    void _setPuzzle(bool on) { _puzzle = on; }

    // --- War road hooks: the war road follows experience and wins, hidden during free-spin alerts.
    virtual void _warExpChanged(int spinStatus);
    virtual void _warWon(int spinType, int64_t lines, int64_t payout);
    virtual void _warShow(bool shown);
    // The war road's reward: coins fly from a defeated enemy to the coin counter.
    void _evilCoinsFly(const stage::Vec2& from, const stage::Vec2& to, int64_t amount);
    // Saves the player and goes back to the lobby, when the machine is idle.
    void _home();
    // The same without asking: the caller knows the machine is between spins.
    void _leave();
    // What the title bar's home button does; machine 2 asks first when puzzle pieces would be lost.
    virtual void _homeAction() { _home(); }

  private:
    void _addTitle();
    void _addPanel();
    void _addPanelImage(const std::string& name, float x, float fromTop);
    void _addSpinPanel();
    void _addBetButtons();
    void _addCounters();
    void _addSpinOverNode();

    int _newbieCount() const;
    bool _onCharge(const korvel::wwResultConf& report);
    PendingSpin _costOf(const korvel::wwSpinConf& request) const;
    PendingSpin _stakeOf(const korvel::wwResultConf& report) const;
    std::vector<PaidLine> _paidLines(const korvel::result& result) const;
    int64_t _levelupRewardFor(int64_t xpGain, int64_t totalBet) const;
    void _spinRefused(int spinType, int answer);
    void _winFeedback(const korvel::wwResultConf& result, int64_t totalBet);

    void _react(int code);
    void _showLevelUp();
    void _afterLevelUp();
    void _startFreeSpins();
    void _nextFreeSpin();
    // Stores the series with the stake it plays at.
    void _endFreeSpins();
    void _showBonusDialog();
    SpinAwards _awardsOf(const PendingSpin& stake, const korvel::result& result) const;
    // A free-spin series or a bonus game left by an earlier visit picks up where it stopped.
    void _resume();
    void _openDialog(stage::Node* dialog, int tag = -1);
    void _openStoreForCoins();

    void _enableMaxbetTips();
    void _disableMaxbetTips();
    void _enableFSTips();
    void _disaleFSTips();
    float _expFly(const stage::Vec2& from, const stage::Vec2& to, int64_t amount, bool fromPanel,
                  float outDelay);
    void _refreshLevelAfter(float delay);

    void _checkReminder();
    void _showReminder(bool heldAutoSpin);
    void _openBoost();
    void _openDoubleUp();
    bool _eventPending() const;
    // Lets go of the dialogs that have closed; true when one is still shown.
    bool _dialogShown();

    void _addWarRoad();
    bool _onTop() const;

    DataCenter* _centre = nullptr;
    WarLayer* _war = nullptr;
    korvel::engine _engine;
    korvel::wwMachineConf _conf;
    SlotMachineRollDown* _view = nullptr;
    BMFontEx* _betLabel = nullptr;
    BMFontEx* _winLabel = nullptr;
    stage::ParticleSystem* _smallWin = nullptr;
    stage::ParticleSystem* _mediumWin = nullptr;
    SpinPanel* _panel = nullptr;
    stage::Sprite* _btnDouble = nullptr;
    stage::Sprite* _btnIncBet = nullptr;
    stage::Sprite* _btnDecBet = nullptr;
    Title* _title = nullptr;
    Level* _level = nullptr;
    stage::Node* _panelLayer = nullptr;
    stage::Sprite* _boosterBadge = nullptr;
    SpinOverNode* _sohNode = nullptr;
    std::vector<stage::Node*> _dialogs;  // opened and maybe still shown, retained

    int _betIndex = 0;
    int64_t _lastWin = 0;
    int64_t _doubledSpin = -1;  // the charge the last double-up was opened for
    int _machine = 0;
    FreeSpinRun _freeSpins{nullptr, 0};
    bool _levelUp = false;
    unsigned _reelSound = 0;
    int _booster = 0;
    bool _bonus = false;
    bool _stopAuto = false;
    bool _puzzle = false;
    std::vector<std::string> _bonusNames;
    std::vector<stage::Vec2> _bonusPositions;

    std::vector<std::string> _debugReels;
    PendingSpin _stake;          // of the spin charged last
    bool _newbie = false;        // the spin being started is a scripted one
    int _levelShown = 0;         // the level of the last level-up shown (or at entry)
    int64_t _levelupReward = 0;  // paid with the spins since the last level-up dialog
    int64_t _bonusBet = 0;       // bet per line of the spin that triggered the bonus game
    bool _resumed = false;
    bool _autoHeld = false;  // the play-time reminder holds the next automatic spin
    unsigned _spinsStarted = 0;
    unsigned _spinsOver = 0;
};
