/*
 * Runs a guessing game on the colour of five face-down cards. Creation builds the screen and then
 * sets the win to be doubled. Each colour tap goes through _onTap, which settles the guess at once
 * and then plays the card's move and turn as one action sequence, while a blocker child bars
 * further guesses until _endTap removes it. A wrong guess, the fifth card or the take button leads
 * to _go2Game, which pays first, then shows the outcome and pops the scene after a delay. _prize
 * is the state they share: zero until the first right guess and zero again after a wrong one.
 */
#include "games/double/DoubleGame.h"

#include <cstdlib>
#include <limits>

#include "data/DataCenter.h"
#include "dialogs/DialogModal.h"
#include "games/double/CardEx.h"
#include "games/side/CoinSound.h"
#include "games/side/SideDialogs.h"
#include "games/side/SideLayout.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Spawn.h"
#include "stage/actions/TargetedAction.h"
#include "stage/base/Create.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

int64_t doubled(int64_t amount) {
    // The limit is tested before multiplying, because signed overflow is undefined. Above half the
    // range the result stays at the maximum; 300 simply gives 600.
    return amount > std::numeric_limits<int64_t>::max() / 2 ? std::numeric_limits<int64_t>::max()
                                                            : amount * 2;
}

}  // namespace

stage::Scene* DoubleGame::scene(int64_t win, const std::string& spinKey) {
    return SideLayout::sceneWith(create(win, spinKey));
}

DoubleGame* DoubleGame::create(int64_t win, const std::string& spinKey) {
    // _init has to run before initWinValue, which writes to the two counters created there.
    auto* game = stage::makeAutoreleased(new DoubleGame(), [](DoubleGame* g) { return g->_init(); });
    if (game) {
        game->_spinKey = spinKey;
        game->initWinValue(win);
    }
    return game;
}

bool DoubleGame::_init() {
    if (!stage::Layer::init()) return false;
    _addDressing();
    _addMenu();
    _dealCards();
    return true;
}

void DoubleGame::_addDressing() {
    SideLayout::background(this, "img_doublegame_bg.jpg");
    SideLayout::place(this, "img_doubletitle.png", 986, 115);
    SideLayout::place(this, "img_doubletimes.png", 1009.5f, 260.5f);
    SideLayout::place(this, "img_doubletips.png", 787.5f, 893);
    SideLayout::place(this, "img_doublewin_bg.png", 962, 1120.5f);
    _nextPrize = BMFontEx::create(0, "fnt-bshow.fnt", false);
    _nextPrize->setPosition(1200, kFIXED_HEIGHT - 900.5f);
    addChild(_nextPrize);
    _prizeCounter = BMFontEx::create(0, "fnt-bwin.fnt", false);
    _prizeCounter->setPosition(942.5f, kFIXED_HEIGHT - 1173);
    addChild(_prizeCounter);
}

void DoubleGame::_addMenu() {
    stage::MenuItemSprite* take = Util::cretaeMenuItem(
        this, "btn_takewin.png", static_cast<Util::MemberHandler>(&DoubleGame::menuTake), false);
    take->setPosition(212.5f, kFIXED_HEIGHT - 547);
    take->runAction(Util::waveForEver(0.2f, 0.05f, 0.05f));
    take->setName("take");
    _take = take;
    stage::MenuItemSprite* black = Util::cretaeMenuItem(
        this, "btn_tapblack.png", static_cast<Util::MemberHandler>(&DoubleGame::menuTapBlack), false);
    black->setPosition(1588, kFIXED_HEIGHT - 903.5f);
    black->setName("black");
    stage::MenuItemSprite* red = Util::cretaeMenuItem(
        this, "btn_tapred.png", static_cast<Util::MemberHandler>(&DoubleGame::menuTapRed), false);
    red->setPosition(346, kFIXED_HEIGHT - 903.5f);
    red->setName("red");
    stage::Menu* menu = stage::Menu::create(take, black, red, nullptr);
    menu->setPosition(0, 0);
    addChild(menu);
}

void DoubleGame::_dealCards() {
    _cardsPlayed = 0;
    _current = nullptr;
    for (int i = 0; i < kCards; ++i) {
        // The colour is drawn here, at the deal, so a later guess only compares with it.
        CardEx* card = CardEx::create(static_cast<int>(lrand48() % 2), false);
        // Each card lies 3 to the right of and 5 below the one before, and under it by z order:
        // card 0 at x 541.5 with z 5, card 4 at x 553.5 with z 1. The next card to play is thus on
        // top of the pile.
        card->setPosition(541.5f + 3.0f * i, kFIXED_HEIGHT - 544.5f - 5.0f * i);
        card->setScale(0.7f);
        addChild(card, kCards - i);
        _cards.push_back(card);
    }
}

void DoubleGame::initWinValue(int64_t win) {
    _initialWin = win;
    _prize = 0;
    // The left-hand term of the first guess is the win itself: a win of 300 shows 600 as the next
    // prize and 0 as the prize so far.
    _nextPrize->update2Value(doubled(win), false);
    _prizeCounter->update2Value(0, false);
}

void DoubleGame::menuTapRed(stage::Ref*) {
    Util::playEffect("sfx/button");
    _onTap(CardEx::kRed);
}

void DoubleGame::menuTapBlack(stage::Ref*) {
    Util::playEffect("sfx/button");
    _onTap(CardEx::kBlack);
}

void DoubleGame::menuTake(stage::Ref*) {
    Util::playEffect("sfx/button");
    _go2Game();
}

void DoubleGame::_onTap(int colour) {
    // A card in play or a game over takes no guess: the blocker holds from this tap on, even for a
    // second tap delivered in the same frame.
    if (_over || _cardsPlayed >= kCards || getChildByTag(kBlockerTag)) return;
    _beginTap();
    CardEx* previous = _current;
    _cardsPlayed += 1;
    _current = _cards[static_cast<size_t>(_cardsPlayed - 1)];

    const bool right = colour == _current->getValue();
    // A zero prize here means the first card, since a wrong guess ends the game. With a win of
    // 300, right guesses give 600, then 1200; a wrong one gives 0.
    _prize = right ? doubled(_prize == 0 ? _initialWin : _prize) : 0;
    const bool ends = !right || _cardsPlayed >= kCards;
    // Set on the deciding tap, while the cards still move, so that no guess gets in once _endTap
    // has removed the blocker.
    if (ends) _over = true;

    std::vector<stage::FiniteTimeAction*> steps;
    if (previous) {
        // Played cards fan out leftwards, 20 apart: the first goes to x 1484.5 on the second tap,
        // the fourth to 1424.5 on the fifth.
        const stage::Vec2 aside(1524.5f - 20.0f * static_cast<float>(_cardsPlayed), kFIXED_HEIGHT - 564);
        // The whole sequence runs on the current card, so the previous one needs a targeted action
        // to move within it.
        steps.push_back(stage::TargetedAction::create(
            previous,
            stage::Spawn::create(stage::MoveTo::create(1.0f, aside), stage::ScaleTo::create(1.0f, 0.9f))));
    }
    steps.push_back(
        stage::Spawn::create(stage::MoveTo::create(1.0f, stage::Vec2(955.5f, kFIXED_HEIGHT - 569)),
                             stage::ScaleTo::create(1.0f, 1.0f)));
    // flip() gives nullptr while a turn is under way; the step is then left out.
    if (stage::FiniteTimeAction* turn = _current->flip()) steps.push_back(turn);
    steps.push_back(stage::DelayTime::create(0.6f));
    steps.push_back(stage::CallFunc::create([this] { _endTap(); }));
    // Comes after _endTap, so the counters already show the final prize when the game closes.
    if (ends) steps.push_back(stage::CallFunc::create([this] { _go2Game(); }));
    _current->runAction(stage::Sequence::create(steps));
}

void DoubleGame::_beginTap() {
    addChild(DialogModal::create(), 1000, kBlockerTag);
}

void DoubleGame::_endTap() {
    removeChildByTag(kBlockerTag);
    // Replaces the pile order by the order of play (0 for the first card, 1 for the second), so
    // later cards lie over earlier ones once moved aside.
    reorderChild(_current, static_cast<int>(_cardsPlayed - 1));
    _nextPrize->update2Value(doubled(_prize), false);
    _prizeCounter->update2Value(_prize, true);
    if (_prize != 0) Util::playEffect(CoinSound::forAmount(_prize));
}

void DoubleGame::_go2Game() {
    // Reached by a take or by the last card; whichever comes first ends the game, once.
    if (_paid) return;
    _over = true;
    // Paid before the closing delay starts, so the credit does not depend on the dialog or the
    // scene living through it.
    _pay();
    if (_prize > 0) {
        SideDialogs::showWin(this, _prize, kWinZ);
    } else {
        // Added without kBlockerTag, unlike the blocker of a tap, and left in place until the
        // scene is popped.
        addChild(DialogModal::create(), 1000);
        Util::playEffect("sfx/lose");
    }
    runAction(stage::Sequence::create(stage::DelayTime::create(kEndDelay),
                                      stage::CallFunc::create([this] { _end(); }), nullptr));
}

// The one place the double-up pays: once per game, when it ends.
void DoubleGame::_pay() {
    // Set even when there is nothing to pay, because _go2Game uses it to run only once.
    _paid = true;
    if (_prize <= 0) return;
    LedgerChange change;
    change.reason = "doubleup";
    change.chips = _prize;
    change.push = true;
    // The prefix keeps this key apart from the bare spin key; without a spin key the change goes
    // in unkeyed.
    if (!_spinKey.empty()) change.key = "doubleup:" + _spinKey;
    DataCenter::sharedCenter()->applyChange(change);
}

void DoubleGame::_end() {
    stage::Director::getInstance()->popScene();
}
