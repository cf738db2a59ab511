/*
 * Builds both tabs of the store at once and shows one of them, so each tab keeps its own selected
 * row while the other is open. A touch on a row moves that tab's selection and highlight, and the
 * buy button sends the product of the selected row to the host. Rows and products are tied
 * together by the row number, which also registers each row with the price node. Arrays with one
 * entry per tab are indexed through _index, not by the tab constant.
 */
#include "dialogs/store/StoreDialog.h"

#include <json/json.h>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "data/PurchaseGate.h"
#include "data/StoreProducts.h"
#include "dialogs/DialogModal.h"
#include "dialogs/store/StorePrices.h"
#include "stage/base/Create.h"
#include "stage/base/Integer.h"
#include "stage/base/Log.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItem.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"

namespace {

constexpr float kCentreX = 960.0f;
constexpr float kRowX = 983.0f;
constexpr float kHighlightX = 436.0f;
constexpr float kRowWidth = 1120.0f;
constexpr float kRowHeight = 74.0f;
// Rows are 74 high, so a step of 80 leaves a gap of 6 and neighbouring touch areas don't overlap.
constexpr float kRowStep = 80.0f;
constexpr float kPriceX = 1352.0f;  // the rows' price column in the packs' art
constexpr float kCloseHit = 2.0f;
constexpr float kTabHit = 1.0f;
const stage::Color3B kOpenTab(255, 255, 255);
const stage::Color3B kClosedTab(120, 120, 120);

// Row 0 is the smallest pack at the bottom, row 5 the largest at the top.
float rowY(int row) {
    // Rows go upward: row 5 lies 5 * 80 = 400 above row 0.
    return Util::fromTop(840.0f) + kRowStep * row;
}

}  // namespace

StoreDialog* StoreDialog::create(int tab) {
    return stage::makeAutoreleased(new StoreDialog(tab), &StoreDialog::init);
}

void StoreDialog::layout(stage::Layer* content) {
    _allowForegroundAds(false);

    stage::Sprite* background = Util::create("img_dialog_bg.png", false);
    background->setPosition(kCentreX, kFIXED_HEIGHT / 2);
    content->addChild(background);
    stage::Sprite* title = Util::create("img_store_title.png", false);
    title->setPosition(kCentreX, Util::fromTop(185.0f));
    content->addChild(title);
    _close = Util::cretaeMenuCustom(
        "btn_close.png", [this](stage::Ref* s) { menuClose(s); }, kCloseHit, _modal, false);
    _close->setPosition(1570.0f, Util::fromTop(220.0f));
    content->addChild(_close);

    _tabs[0] = Util::cretaeMenuCustom(
        "btn_tab_coins.png", [this](stage::Ref* s) { menuCoinsTab(s); }, kTabHit, _modal, false);
    _tabs[0]->setPosition(770.0f, Util::fromTop(330.0f));
    content->addChild(_tabs[0]);
    _tabs[1] = Util::cretaeMenuCustom(
        "btn_tab_gems.png", [this](stage::Ref* s) { menuGemsTab(s); }, kTabHit, _modal, false);
    _tabs[1]->setPosition(1150.0f, Util::fromTop(330.0f));
    content->addChild(_tabs[1]);

    // The price node has to exist before the panels, because _buildPanel registers its rows with
    // it. The request goes out last, since it names just the rows registered by then, 2 * 6 = 12
    // of them, and is sent a single time.
    _prices = StorePrices::create();
    content->addChild(_prices);
    _buildPanel(content, kCoinsTab);
    _buildPanel(content, kGemsTab);
    // Needs both panels and both tab buttons, as it sets the look of the open and the closed one.
    _openTab(_tab);
    _prices->ask();
}

void StoreDialog::_buildPanel(stage::Layer* content, int tab) {
    // The tab constants are 1 and 2 while the arrays start at 0, so coins become 0 and gems 1.
    const int i = _index(tab);
    const bool coins = tab == kCoinsTab;
    stage::Node* panel = stage::Node::create();
    content->addChild(panel);
    _panels[i] = panel;

    stage::Sprite* background = Util::create(coins ? "img_coins_bg.png" : "img_gems_bg.png", false);
    // Halfway between the lowest and the highest row, 200 above row 0, so the art stays centred on
    // the rows if their number or step changes.
    background->setPosition(kCentreX, (rowY(0) + rowY(kRows - 1)) / 2);
    panel->addChild(background);
    _highlights[i] = Util::create("img_coins_selection.png", false);
    panel->addChild(_highlights[i]);
    // Puts the highlight on the preselected row, which is row 5, the largest pack, until the
    // player picks another.
    _placeHighlight(tab);

    stage::Menu* menu = stage::Menu::create();
    menu->setPosition(0, 0);
    panel->addChild(menu);
    for (int row = 0; row < kRows; ++row) {
        // The tab is captured by value because the handler runs long after this method has
        // returned.
        stage::MenuItem* item = stage::MenuItem::create([this, coins](stage::Ref* s) {
            if (coins) {
                onCoinsSelect(s);
            } else {
                onGemsSelect(s);
            }
        });
        item->setContentSize(stage::Size(kRowWidth, kRowHeight));
        // With the anchor in the middle the row's left edge is at 983 - 560 = 423. The price
        // column at x 1352 is therefore at 1352 - 423 = 929 inside the row, which is the x passed
        // to addRow below; the y is half the height, 37.
        item->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
        item->setPosition(kRowX, rowY(row));
        // _select reads this number back from the sender, so a row button without it would be
        // refused.
        item->setUserObject(stage::Integer::create(row));
        menu->addChild(item);
        _rows[i][row] = item;
        // On the row's button, of which it is a part.
        _prices->addRow(StoreProducts::sku(coins ? StoreProducts::Coins : StoreProducts::Gems, row), item,
                        stage::Vec2(kPriceX - kRowX + kRowWidth / 2, kRowHeight / 2));
    }
    // Sits in the panel's own menu, so it is hidden with its tab and buys from that tab's
    // selection.
    _buys[i] = Util::cretaeMenuItem(
        "btn_buynow.png",
        [this, coins](stage::Ref* s) {
            if (coins) {
                menuBuyCoins(s);
            } else {
                menuBuyGems(s);
            }
        },
        false);
    _buys[i]->setPosition(kCentreX, Util::fromTop(1000.0f));
    menu->addChild(_buys[i]);
}

stage::MenuItem* StoreDialog::getRowButton(int tab, int row) const {
    // Only the row is checked; a tab other than the coins counts as the gems.
    if (row < 0 || row >= kRows) return nullptr;
    return _rows[_index(tab)][row];
}

std::string StoreDialog::getSelectedSku(int tab) const {
    return StoreProducts::sku(tab == kCoinsTab ? StoreProducts::Coins : StoreProducts::Gems,
                              getSelectedRow(tab));
}

void StoreDialog::_openTab(int tab) {
    _tab = tab;
    // Sets both tabs on each call, so the result doesn't depend on which one was open before. The
    // selections aren't touched.
    for (int t : {kCoinsTab, kGemsTab}) {
        _panels[_index(t)]->setVisible(t == tab);
        _tabs[_index(t)]->setColor(t == tab ? kOpenTab : kClosedTab);
    }
}

void StoreDialog::_placeHighlight(int tab) {
    _highlights[_index(tab)]->setPosition(kHighlightX, rowY(getSelectedRow(tab)));
}

void StoreDialog::_select(int tab, stage::Ref* sender) {
    Util::playEffect("sfx/button");
    auto* node = dynamic_cast<stage::Node*>(sender);
    auto* value = node ? dynamic_cast<stage::Integer*>(node->getUserObject()) : nullptr;
    // A null sender, one that isn't a node and a node without an integer all end as -1, which the
    // range test below refuses.
    const int row = value ? value->getValue() : -1;
    // A row comes from whatever sent it: only a row of the tab on show counts.
    if (_tab != tab || row < 0 || row >= kRows) {
        stage::log("store row refused:%d", row);
        return;
    }
    // Stored first, because _placeHighlight reads the selected row back to find its height.
    _selected[_index(tab)] = row;
    _placeHighlight(tab);
}

void StoreDialog::_buy(int tab) {
    Util::playEffect("sfx/button");
    const std::string sku = getSelectedSku(tab);
    // The gate stays shut while an earlier request for this product waits for its answer, so a
    // second press doesn't ask the host twice.
    if (!PurchaseGate::open(sku)) {
        stage::log("buy of %s already asked, waiting for the host's answer", sku.c_str());
        return;
    }
    Json::Value params(Json::objectValue);
    params["sku"] = sku;
    // No reply handler is passed, so nothing points back to this dialog and it may close while the
    // purchase is still running.
    Dispather::send(HostMethods::kBuy, params, nullptr);
}

void StoreDialog::menuCoinsTab(stage::Ref*) {
    Util::playEffect("sfx/button");
    _openTab(kCoinsTab);
}

void StoreDialog::menuGemsTab(stage::Ref*) {
    Util::playEffect("sfx/button");
    _openTab(kGemsTab);
}

void StoreDialog::onCoinsSelect(stage::Ref* sender) {
    // The handler names its tab instead of reading the open one, which lets _select refuse a row
    // of the hidden tab.
    _select(kCoinsTab, sender);
}

void StoreDialog::onGemsSelect(stage::Ref* sender) {
    _select(kGemsTab, sender);
}

void StoreDialog::menuBuyCoins(stage::Ref*) {
    _buy(kCoinsTab);
}

void StoreDialog::menuBuyGems(stage::Ref*) {
    _buy(kGemsTab);
}

void StoreDialog::menuClose(stage::Ref*) {
    Util::playEffect("sfx/button");
    _dimiss();
}
