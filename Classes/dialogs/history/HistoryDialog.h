#pragma once

#include <string>
#include <vector>

#include "data/HistorySpin.h"
#include "data/LedgerEntry.h"
#include "dialogs/DialogInterface.h"

namespace stage {
class Label;
class Node;
class Sprite;
}  // namespace stage
class HistoryWindow;

// The player's own history: the last spins, newest first (time, machine, bet, win), one spin's window
// with its paying lines, and a second tab of the other money in the ledger in a player's words. Pages
// with previous and next (no wrapping) and closes like the pay table.
class HistoryDialog : public DialogInterface {
  public:
    static constexpr int kRowsPerPage = 6;
    static constexpr int kMoneyKept = 100;  // entries of the other-money tab
    enum class Tab { Spins, Money };

    // From the store: the spin history and the ledger's latest entries that are not spins.
    static HistoryDialog* create();
    static HistoryDialog* create(std::vector<HistorySpin> spins, std::vector<LedgerEntry> money);
    // The ledger's latest entries that are not a spin's own, newest first.
    static std::vector<LedgerEntry> otherMoney();
    // Opens it from the store over another dialog, in the same parent and above it.
    static HistoryDialog* openOver(stage::Node* dialog);
    // The entry button the pay table and the options show, at the top left of their panel.
    static stage::Sprite* addEntryButton(stage::Node* content, DialogModal* modal, stage::Node* dialog);

    void layout(stage::Layer* content) override;
    void showTab(Tab tab);
    // The spin at this place of the list (0 the newest) on its own; out of range does nothing.
    void showSpin(int index);
    void backToList();
    void menuPrev();
    void menuNext();

    // What is on screen, for the owner's tests.
    Tab getTab() const { return _tab; }
    int getPage() const { return _page; }
    int pageCount() const;
    int getSpinShown() const { return _spinShown; }  // -1 in the list
    // The text of each row on screen, top first.
    std::vector<std::string> rowTexts() const;
    std::vector<stage::Sprite*> rowButtons() const { return _rowButtons; }
    HistoryWindow* getWindow() const { return _window; }
    std::string detailText() const;
    // One row of the list as it reads.
    static std::string spinRow(const HistorySpin& spin);
    static std::string timeText(int64_t at);

  protected:
    HistoryDialog(std::vector<HistorySpin> spins, std::vector<LedgerEntry> money);

  private:
    void _addChrome(stage::Layer* content);
    void _clearPage();
    void _showList();
    void _addRow(int slot, const std::string& text, bool recovered, int spinIndex);
    std::string _spinDetail(const HistorySpin& spin) const;

    std::vector<HistorySpin> _spins;
    std::vector<LedgerEntry> _money;
    Tab _tab = Tab::Spins;
    int _page = 0;
    int _spinShown = -1;
    stage::Layer* _contentLayer = nullptr;
    stage::Node* _pageNode = nullptr;  // what the page shows, in the content layer
    stage::Label* _pageLabel = nullptr;
    stage::Label* _detail = nullptr;
    HistoryWindow* _window = nullptr;
    std::vector<stage::Label*> _rows;
    std::vector<stage::Sprite*> _rowButtons;
};
