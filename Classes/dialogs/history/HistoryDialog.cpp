/*
 * Shows two lists, spins and other money, in pages of rows, and a single spin in detail. The data
 * is handed to the constructor and stays fixed while the dialog is open; _tab, _page and
 * _spinShown say what is on screen. A change of view updates those three, then _clearPage drops
 * the old page node and _showList or showSpin fills a new one. The panel, buttons and page label
 * are built once by _addChrome and survive page changes. Previous, next and back act on the list
 * or on the single spin, depending on _spinShown.
 */
#include "dialogs/history/HistoryDialog.h"

#include <ctime>

#include "data/Ledger.h"
#include "data/LedgerWords.h"
#include "data/SpinCost.h"
#include "data/SpinHistory.h"
#include "dialogs/DialogParts.h"
#include "dialogs/history/HistoryWindow.h"
#include "korvel/machine_rules.h"
#include "korvel/wwSpinConf.h"
#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const char* const kFont = "arial.ttf";
const float kRowFontSize = 36;
const float kDetailFontSize = 30;
const float kTabsFromTop = 318;
const float kFirstRowFromTop = 420;
// The sixth row lies at 420 + 5 * 84 = 840 from the top, just above the page label at 900; a
// seventh would lie at 924, past it.
const float kRowStep = 84;
const float kRowX = 968.5f;
const float kRowLeft = 410;
const float kRecoveredX = 1350;
const float kPageFromTop = 900;
const float kButtonsFromTop = 988;
// The recalled window: the machine's reel area scaled into the panel's left half.
const float kWindowScale = 0.44f;
const float kWindowLeft = 360;
const float kWindowTopFromTop = 380;
const float kDetailLeft = 1000;
// Entries looked through for the other-money tab.
const int64_t kMoneyLookedAt = 2000;

const stage::Color4B kText(255, 255, 255, 255);
const stage::Color4B kRecovered(255, 190, 60, 255);

// Anchored at the left middle, so x is where the text begins. The height is turned over with
// kFIXED_HEIGHT whatever the parent is, which _addRow has to allow for when the parent is a row.
stage::Label* label(stage::Node* parent, const std::string& text, float size, float x, float fromTop,
                    const stage::Color4B& color = kText) {
    stage::Label* l = stage::Label::createWithTTF(text, kFont, size);
    l->setTextColor(color);
    l->setAnchorPoint(stage::Vec2(0, 0.5f));
    l->setPosition(x, kFIXED_HEIGHT - fromTop);
    parent->addChild(l);
    return l;
}

std::string coins(int64_t amount) {
    return Util::formatMoney2(amount, false);
}

std::string spinKind(int type) {
    switch (type) {
        case korvel::auto_spin:
            return "Auto spin";
        case korvel::free_spin:
            return "Free spin";
        default:
            return "Spin";
    }
}

// A free spin charges nothing, so it says what it was rather than "Bet 0"; its bet per line and lines
// are the series' own.
bool isFree(const HistorySpin& spin) {
    return spin.spinType == korvel::free_spin;
}

std::string featureName(int code) {
    using rules = korvel::machine_rules;
    switch (code) {
        case rules::exp_code:
            return "experience";
        case rules::scatter_code:
            return "free spins";
        case rules::bonus_code:
            return "bonus game";
        case rules::puzzle_code:
            return "puzzle piece";
        // Other codes have no words for the player; the empty name makes _spinDetail leave them
        // out.
        default:
            return "";
    }
}

}  // namespace

HistoryDialog* HistoryDialog::create() {
    return create(SpinHistory::latest(), otherMoney());
}

HistoryDialog* HistoryDialog::create(std::vector<HistorySpin> spins, std::vector<LedgerEntry> money) {
    return stage::makeAutoreleased(new HistoryDialog(std::move(spins), std::move(money)),
                                   &HistoryDialog::init);
}

HistoryDialog::HistoryDialog(std::vector<HistorySpin> spins, std::vector<LedgerEntry> money)
    : _spins(std::move(spins)), _money(std::move(money)) {}

// Walks the ledger's latest entries from the back, where the newest are, and stops at kMoneyKept.
// If 1950 of the 2000 entries looked at are spins, the tab gets the other 50 and older ones are
// not searched for.
std::vector<LedgerEntry> HistoryDialog::otherMoney() {
    std::vector<LedgerEntry> latest = Ledger::latest(kMoneyLookedAt);
    std::vector<LedgerEntry> money;
    for (auto it = latest.rbegin(); it != latest.rend() && money.size() < kMoneyKept; ++it) {
        if (!LedgerWords::isSpin(it->reason)) money.push_back(*it);
    }
    return money;
}

HistoryDialog* HistoryDialog::openOver(stage::Node* dialog) {
    stage::Node* parent = dialog ? dialog->getParent() : nullptr;
    if (!parent) return nullptr;
    HistoryDialog* history = create();
    // The same z-order is enough to lie above the dialog, because among equal siblings the one
    // added later is drawn later.
    if (history) parent->addChild(history, dialog->getLocalZOrder());
    return history;
}

stage::Sprite* HistoryDialog::addEntryButton(stage::Node* content, DialogModal* modal, stage::Node* dialog) {
    // The parent is looked up at the tap and not here, since the dialog may not be in a scene yet
    // while its content is laid out. The pointer is captured raw, so the button must not outlive
    // the dialog.
    return DialogParts::button(content, modal, "btn_history.png", 480, 214.5f, 1,
                               [dialog]() { openOver(dialog); });
}

// Uses the device's local time zone. The text takes 16 characters and its terminator, well within
// the buffer.
std::string HistoryDialog::timeText(int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string HistoryDialog::spinRow(const HistorySpin& spin) {
    const std::string stake = isFree(spin) ? spinKind(spin.spinType)
                                           : "Bet " + coins(SpinCost::totalBet(spin.betPerLine, spin.lines));
    return timeText(spin.at) + "   Machine " + std::to_string(spin.machine) + "   " + stake + "   Win " +
           coins(spin.win);
}

void HistoryDialog::layout(stage::Layer* content) {
    _contentLayer = content;
    // Has to come before _showList, which writes to the page label made here.
    _addChrome(content);
    _showList();
}

void HistoryDialog::_addChrome(stage::Layer* content) {
    DialogParts::largePanel(content);
    DialogParts::image(content, "img_history_title.png", 973, 214.5f);
    DialogParts::closeItem(
        content, 1586.5f, 192.5f, [this]() { _dimiss(); }, false);
    DialogParts::button(content, _modal, "btn_history_spins.png", 760, kTabsFromTop, 1,
                        [this]() { showTab(Tab::Spins); });
    DialogParts::button(content, _modal, "btn_history_money.png", 1180, kTabsFromTop, 1,
                        [this]() { showTab(Tab::Money); });
    DialogParts::button(content, _modal, "btn_paytable_pre.png", 609.5f, kButtonsFromTop, 1,
                        [this]() { menuPrev(); });
    DialogParts::button(content, _modal, "btn_paytable_next.png", 1329.5f, kButtonsFromTop, 1,
                        [this]() { menuNext(); });
    DialogParts::button(content, _modal, "btn_paytable_back.png", 969.5f, kButtonsFromTop, 1, [this]() {
        // In the single-spin view back returns to the list; only from the list does it close the
        // dialog.
        if (_spinShown >= 0) {
            backToList();
        } else {
            _dimiss();
        }
    });
    _pageLabel = label(content, "", kRowFontSize, kRowX, kPageFromTop);
    _pageLabel->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
}

int HistoryDialog::pageCount() const {
    const size_t count = _tab == Tab::Spins ? _spins.size() : _money.size();
    // Rounds up: 13 entries give (13 + 5) / 6 = 3 pages. An empty list still counts as one page,
    // so the label reads "1 / 1".
    return count == 0 ? 1 : static_cast<int>((count + kRowsPerPage - 1) / kRowsPerPage);
}

// Rows, detail text and window are all children of the page node and go with it, so the pointers
// to them are reset here. Needs _contentLayer, which layout sets.
void HistoryDialog::_clearPage() {
    if (_pageNode) _pageNode->removeFromParent();
    _pageNode = stage::Node::create();
    _contentLayer->addChild(_pageNode);
    _rows.clear();
    _rowButtons.clear();
    _detail = nullptr;
    _window = nullptr;
}

void HistoryDialog::showTab(Tab tab) {
    _tab = tab;
    _page = 0;
    _spinShown = -1;
    _showList();
}

void HistoryDialog::backToList() {
    if (_spinShown < 0) return;
    // Previous and next may have moved to a spin on another page, so the page is worked out anew:
    // index 13 gives 13 / 6 = 2, the third page.
    _page = _spinShown / kRowsPerPage;
    _spinShown = -1;
    _showList();
}

void HistoryDialog::_showList() {
    _clearPage();
    const int first = _page * kRowsPerPage;
    if (_tab == Tab::Spins) {
        for (int i = first; i < first + kRowsPerPage && i < static_cast<int>(_spins.size()); ++i) {
            const HistorySpin& spin = _spins[static_cast<size_t>(i)];
            _addRow(i - first, spinRow(spin), spin.recovered, i);
        }
        if (_spins.empty()) label(_pageNode, "No spins yet", kRowFontSize, kRowLeft, kFirstRowFromTop);
    } else {
        for (int i = first; i < first + kRowsPerPage && i < static_cast<int>(_money.size()); ++i) {
            const LedgerEntry& entry = _money[static_cast<size_t>(i)];
            // The index -1 makes a tap on a money row do nothing, as showSpin refuses it.
            _addRow(i - first, timeText(entry.at) + "   " + LedgerWords::describe(entry), false, -1);
        }
        if (_money.empty()) label(_pageNode, "Nothing yet", kRowFontSize, kRowLeft, kFirstRowFromTop);
    }
    _pageLabel->setString(std::to_string(_page + 1) + " / " + std::to_string(pageCount()));
}

void HistoryDialog::_addRow(int slot, const std::string& text, bool recovered, int spinIndex) {
    const float fromTop = kFirstRowFromTop + static_cast<float>(slot) * kRowStep;
    stage::Sprite* row = DialogParts::button(_pageNode, _modal, "img_history_row.png", kRowX, fromTop, 1,
                                             [this, spinIndex]() { showSpin(spinIndex); });
    _rowButtons.push_back(row);
    // The row's words are part of its button, placed in it.
    const stage::Size size = row->getContentSize();
    // Turns panel coordinates into the row's own, taking the row as centred on kRowX. For a row
    // 1200 wide the left edge is 968.5 - 600 = 368.5, so the text starts at 410 - 368.5 = 41.5
    // inside it.
    const float left = kRowLeft - (kRowX - size.width / 2);
    // label subtracts this from kFIXED_HEIGHT again, which leaves half the row's height as the y.
    const float middle = kFIXED_HEIGHT - size.height / 2;
    _rows.push_back(label(row, text, kRowFontSize, left, middle));
    if (recovered)
        label(row, "recovered", kRowFontSize, kRecoveredX - (kRowX - size.width / 2), middle, kRecovered);
}

void HistoryDialog::showSpin(int index) {
    // Checked before anything changes, so stepping past either end keeps the current spin on
    // screen.
    if (index < 0 || index >= static_cast<int>(_spins.size())) return;
    _tab = Tab::Spins;
    _spinShown = index;
    _clearPage();
    const HistorySpin& spin = _spins[static_cast<size_t>(index)];
    _window = HistoryWindow::create(spin);
    // Without a window the spin's text is still shown.
    if (_window) {
        _window->setScale(kWindowScale);
        // Takes off the scaled offsets so that the reel area, not the node's origin, meets the
        // panel position. With a left() of 100, x is 360 - 44 = 316, and the area begins at 316 +
        // 44 = 360.
        _window->setPosition(
            kWindowLeft - kWindowScale * _window->left(),
            kFIXED_HEIGHT - kWindowTopFromTop - kWindowScale * (_window->bottom() + _window->height()));
        _pageNode->addChild(_window);
    }
    _detail = label(_pageNode, _spinDetail(spin), kDetailFontSize, kDetailLeft, kWindowTopFromTop);
    // Hung from its top left corner, so that further lines grow downwards.
    _detail->setAnchorPoint(stage::Vec2(0, 1));
    _pageLabel->setString("Spin " + std::to_string(index + 1) + " / " + std::to_string(_spins.size()));
}

std::string HistoryDialog::_spinDetail(const HistorySpin& spin) const {
    std::string text = timeText(spin.at) + "\nMachine " + std::to_string(spin.machine) + ", " +
                       spinKind(spin.spinType) + (spin.recovered ? " (recovered)" : "");
    const std::string perLine = coins(spin.betPerLine) + " x " + std::to_string(spin.lines) + " lines";
    text += isFree(spin) ? "\nFree spin at " + perLine : "\nBet " + perLine;
    // A booster of 0 or 1 is left unsaid.
    if (spin.booster > 1) text += ", booster x" + std::to_string(spin.booster);
    text += "\nWin " + coins(spin.win);
    for (const PaidLine& line : spin.paidLines) {
        // Paylines are stored from 0 and shown from 1.
        text += "\n  Line " + std::to_string(line.line + 1) + ": " + std::to_string(line.length) +
                " in a row, " + coins(line.pay);
    }
    std::string features;
    for (int code : spin.features) {
        const std::string name = featureName(code);
        if (!name.empty()) features += (features.empty() ? "" : ", ") + name;
    }
    if (!features.empty()) text += "\nStarted: " + features;
    if (spin.entries.empty()) return text;
    // Its ledger entries, while the ledger still keeps them.
    for (const LedgerEntry& entry : Ledger::since(spin.entries.front() - 1)) {
        if (entry.seq > spin.entries.back()) break;
        for (int64_t seq : spin.entries) {
            if (seq == entry.seq) text += "\n" + LedgerWords::describe(entry);
        }
    }
    return text;
}

// Index 0 is the newest spin, so previous steps towards newer spins, across list pages.
void HistoryDialog::menuPrev() {
    if (_spinShown >= 0) {
        showSpin(_spinShown - 1);
        return;
    }
    if (_page == 0) return;
    --_page;
    _showList();
}

void HistoryDialog::menuNext() {
    if (_spinShown >= 0) {
        showSpin(_spinShown + 1);
        return;
    }
    if (_page + 1 >= pageCount()) return;
    ++_page;
    _showList();
}

std::vector<std::string> HistoryDialog::rowTexts() const {
    std::vector<std::string> texts;
    // The "recovered" mark is a label of its own and is not in _rows, so it does not appear in
    // these texts.
    for (const stage::Label* row : _rows) texts.push_back(row->getString());
    return texts;
}

std::string HistoryDialog::detailText() const {
    return _detail ? _detail->getString() : "";
}
