#include "games/bonus/Bonus1.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "data/DataCenter.h"
#include "data/LedgerChange.h"
#include "dialogs/DialogModal.h"
#include "games/side/CoinSound.h"
#include "games/side/SideDialogs.h"
#include "games/side/SideLayout.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

const int kBlockerZ = 1000;
const float kPrizeRise = 60;  // a prize label rises this far over its open box

int64_t times(int64_t bet, int64_t multiple) {
    if (bet <= 0) return 0;
    return bet > std::numeric_limits<int64_t>::max() / multiple ? std::numeric_limits<int64_t>::max()
                                                                : bet * multiple;
}

}  // namespace

stage::Scene* Bonus1::scene(int64_t betPerLine) {
    return SideLayout::sceneWith(create(betPerLine));
}

Bonus1* Bonus1::create(int64_t betPerLine) {
    return stage::makeAutoreleased(new Bonus1(betPerLine), &Bonus1::init);
}

std::vector<std::string> Bonus1::gfx() const {
    return {"bonus1_bg.jpg", "bonus1_title.png", "bonus1_winbg.png", "bonus1_box.png"};
}

void Bonus1::init2() {
    _total = 0;
    SideLayout::background(this, "bonus1_bg.jpg");
    SideLayout::place(this, "bonus1_title.png", 919.5f, 68);
    SideLayout::place(this, "bonus1_winbg.png", 996, 1186);

    std::vector<stage::MenuItem*> items;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            stage::MenuItemSprite* box = Util::cretaeMenuItem(
                this, "bonus1_box.png", static_cast<Util::MemberHandler>(&Bonus1::menuTap), false);
            box->setPosition(371.0f + 400.0f * column, kFIXED_HEIGHT - 906 + 300.0f * row);
            _boxes.push_back(box);
            items.push_back(box);
        }
    }
    stage::Menu* menu = stage::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu);

    _counter = BMFontEx::create(0, "fnt-bwin.fnt", true);
    _counter->setPosition(1128, kFIXED_HEIGHT - 1186.5f);
    addChild(_counter);
    _picksLeft = kPicks;
    Util::playBackMusic("bonus_bg", true);
    _resumePicks();
}

// The picks the stored record says were paid stay opened and are not paid again.
void Bonus1::_resumePicks() {
    DataCenter* centre = DataCenter::sharedCenter();
    _pending = centre->pendingBonus();
    if (!_pending || _pending->betPerLine != _bet) {
        _pending.reset();
        return;
    }
    for (const PendingBonus::Pick& pick : _pending->picks) _reopen(pick);
    if (!_pending->picks.empty()) stage::log("bonus game resumed: %d picks left", _picksLeft);
    _counter->update2Value(_total, false);
    if (_picksLeft > 0) return;
    // Every pick was paid before the record could be cleared: only the end is left.
    centre->clearPendingBonus();
    addChild(DialogModal::create(), kBlockerZ);
    _go2Game();
}

int64_t Bonus1::drawMultiple(int level) {
    const int64_t roll = lrand48() % 100;
    const int64_t base = level < 10 ? 100 : level < 20 ? 50 : 20;
    const int64_t k = roll <= 4 ? 3 * base : roll <= 14 ? 2 * base : base;
    return k + lrand48() % k;
}

void Bonus1::menuTap(stage::Ref* sender) {
    // Three picks, and no more: a tap after the third (also one in the same frame) opens nothing.
    if (_picksLeft < 1) return;
    auto* box = static_cast<stage::MenuItemSprite*>(sender);
    Util::playEffect("sfx/button");
    _picksLeft -= 1;

    const int64_t drawn = times(_bet, drawMultiple(DataCenter::sharedCenter()->getLevel()));
    const auto index = std::find(_boxes.begin(), _boxes.end(), box) - _boxes.begin();
    // The box, the total and the win dialog show what was paid: nothing when the store refused it.
    const int64_t prize = _payPick(static_cast<int>(index), drawn) ? drawn : 0;

    BMFontEx* label = _showOpened(box, prize);
    const bool last = _picksLeft < 1;
    if (last) addChild(DialogModal::create(), kBlockerZ);
    label->runAction(stage::Sequence::create(
        stage::DelayTime::create(0.2f), stage::Show::create(),
        stage::MoveBy::create(0.1f, stage::Vec2(0, kPrizeRise)), stage::ScaleTo::create(0.1f, 1.1f),
        stage::ScaleTo::create(0.1f, 1.0f), stage::CallFunc::create([this, last] {
            if (last) _go2Game();
        }),
        nullptr));

    _counter->update2Value(_total, true);
    Util::playEffect(CoinSound::forAmount(_total));
}

// A pick paid before: counted, and its box shown opened with the prize risen as it was left.
void Bonus1::_reopen(const PendingBonus::Pick& pick) {
    if (pick.box >= 0 && pick.box < kBoxes && _boxes[pick.box]->isVisible()) {
        BMFontEx* label = _showOpened(_boxes[pick.box], pick.prize);
        label->setPosition(label->getPosition() + stage::Vec2(0, kPrizeRise));
        label->setVisible(true);
    }
    _addToTotal(pick.prize);
    _picksLeft = std::max(0, _picksLeft - 1);
}

// Hides the box and puts the open box with its prize (hidden, for the reveal) in its place.
BMFontEx* Bonus1::_showOpened(stage::MenuItemSprite* box, int64_t prize) {
    box->setVisible(false);
    const stage::Vec2 at = box->getPosition() + stage::Vec2(0, 90);
    stage::Sprite* open = Util::create("bonus1_box_open.png", false);
    open->setPosition(at);
    addChild(open);

    BMFontEx* label = BMFontEx::create(prize, "fnt-bshow.fnt", true);
    label->setPosition(at);
    label->setVisible(false);
    addChild(label, 10);
    return label;
}

void Bonus1::_addToTotal(int64_t prize) {
    _total = _total > std::numeric_limits<int64_t>::max() - prize ? std::numeric_limits<int64_t>::max()
                                                                  : _total + prize;
}

// The one place the bonus pays: each pick is credited at its tap, so that leaving or a crash before
// the end loses nothing already revealed, and it is written into the pending bonus in the same
// transaction, so that a resumed game does not pay it again. The cloud copy follows once, on the way
// back.
bool Bonus1::_payPick(int box, int64_t prize) {
    DataCenter* centre = DataCenter::sharedCenter();
    ChangeStatus status = ChangeStatus::Applied;
    if (_pending) {
        _pending->picks.push_back({box, prize});
        // The last pick uses up the bonus game its spin left for the machine's next entry.
        status = centre->payBonusPick(prize, _picksLeft < 1 ? std::nullopt : _pending);
    } else if (prize > 0) {
        LedgerChange change;
        change.reason = "bonus";
        change.chips = prize;
        status = centre->applyChange(change);
    }
    if (status != ChangeStatus::Applied) {
        stage::log("bonus pick not paid, status:%d", static_cast<int>(status));
        // The record claims only picks that were paid.
        if (_pending) _pending->picks.pop_back();
    } else {
        _addToTotal(prize);
    }
    if (!_pending && _picksLeft < 1) centre->clearPendingBonus();
    return status == ChangeStatus::Applied;
}

void Bonus1::_go2Game() {
    if (_shown) return;
    _shown = true;
    SideDialogs::showWin(this, _total, kBlockerZ + 1);
    runAction(stage::Sequence::create(stage::DelayTime::create(kReturnDelay),
                                      stage::CallFunc::create([this] { _end(); }), nullptr));
}

void Bonus1::_end() {
    if (_ended) return;
    _ended = true;
    Util::stopBackMusic();
    // The picks were written as they came; the cloud copy follows on the way back to the machine.
    DataCenter::sharedCenter()->awsSaveUserdata();
    stage::Director::getInstance()->popScene();
}
