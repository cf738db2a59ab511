#pragma once

#include <string>

#include "dialogs/DialogInterface.h"

namespace stage {
class MenuItem;
class Node;
class Ref;
class Sprite;
}  // namespace stage

class StorePrices;

// The store: a coins tab and a gems tab of six packs each. Buying asks the host for the selected
// pack; the credit arrives later through the data centre, so the dialog only stays open.
class StoreDialog : public DialogInterface {
  public:
    static constexpr int kCoinsTab = 1;
    static constexpr int kGemsTab = 2;
    static constexpr int kRows = 6;

    // tab 1 opens on the coins, any other value on the gems.
    static StoreDialog* create(int tab);

    void layout(stage::Layer* content) override;

    void menuCoinsTab(stage::Ref* sender);
    void menuGemsTab(stage::Ref* sender);
    // Row buttons: the sender carries its row number as an integer user object.
    void onCoinsSelect(stage::Ref* sender);
    void onGemsSelect(stage::Ref* sender);
    void menuBuyCoins(stage::Ref* sender);
    void menuBuyGems(stage::Ref* sender);
    void menuClose(stage::Ref* sender);

    bool isCoinsTabOpen() const { return _tab == kCoinsTab; }
    int getSelectedRow(int tab) const { return _selected[_index(tab)]; }
    std::string getSelectedSku(int tab) const;
    stage::Node* getPanel(int tab) const { return _panels[_index(tab)]; }
    stage::Sprite* getHighlight(int tab) const { return _highlights[_index(tab)]; }
    stage::MenuItem* getRowButton(int tab, int row) const;
    stage::MenuItem* getBuyButton(int tab) const { return _buys[_index(tab)]; }
    stage::Sprite* getTabButton(int tab) const { return _tabs[_index(tab)]; }
    stage::Sprite* getCloseButton() const { return _close; }
    StorePrices* getPrices() const { return _prices; }

  protected:
    explicit StoreDialog(int tab) : _tab(tab == kCoinsTab ? kCoinsTab : kGemsTab) {}

  private:
    static int _index(int tab) { return tab == kCoinsTab ? 0 : 1; }
    void _buildPanel(stage::Layer* content, int tab);
    void _openTab(int tab);
    void _select(int tab, stage::Ref* sender);
    void _buy(int tab);
    void _placeHighlight(int tab);

    int _tab;
    int _selected[2] = {kRows - 1, kRows - 1};
    stage::Node* _panels[2] = {};
    stage::Sprite* _highlights[2] = {};
    stage::MenuItem* _buys[2] = {};
    stage::MenuItem* _rows[2][kRows] = {};
    stage::Sprite* _tabs[2] = {};
    stage::Sprite* _close = nullptr;
    StorePrices* _prices = nullptr;
};
