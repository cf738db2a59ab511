#pragma once

#include <functional>
#include <iterator>

#include "data/BoosterRules.h"
#include "stage/scene/Node.h"

namespace stage {
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace stage
class DialogModal;

// The booster picker that unrolls downward from the game scene's boost button: buy gems, x10, x5,
// x3, x2, and a cancel button standing in the place of the multiplier that is on. Not a modal
// dialog of the usual kind: it scales open from its top edge, and a touch anywhere outside its
// buttons closes it.
class BoostDialog : public stage::Node {
  public:
    using Callback = std::function<void(stage::Ref* sender)>;

    // Builds the dialog and starts show(); the caller adds it (placeIn does it the usual way).
    static BoostDialog* create(int current, const Callback& buy, const Callback& select,
                               const Callback& cancel);

    // Adds the dialog to parent with z 11, under the title bar's boost button.
    void placeIn(stage::Node* parent);

    // Scales from height 0 to full height in 0.3 s.
    void show();
    // Scales to height 0 in 0.3 s, then removes itself. Only the first call acts.
    void dismiss();

    int getCurrent() const { return _current; }
    bool isDismissing() const { return _dismissing; }
    stage::MenuItem* getBuyButton() const { return _buy; }
    // The button of multiplier 10, 5, 3 or 2; nullptr for any other value.
    stage::MenuItem* getBoostButton(int multiplier) const;
    stage::MenuItem* getCancelButton() const { return _cancel; }
    // The boost button the cancel button stands in for, or nullptr.
    stage::MenuItem* getReplaced() const { return _replaced; }
    DialogModal* getModal() const { return _modal; }

  protected:
    BoostDialog(int current, const Callback& buy, const Callback& select, const Callback& cancel);
    bool init() override;

  private:
    void _buildButtons(float height);
    void _standIn(stage::MenuItem* button);
    // The multiplier of one of the dialog's own boost buttons; 0 for any other sender.
    int _multiplierOf(stage::Ref* sender) const;
    void menuBuy(stage::Ref* sender);
    void menuBoost(stage::Ref* sender);
    void menuCancel(stage::Ref* sender);

    int _current;
    Callback _buyCallback;
    Callback _selectCallback;
    Callback _cancelCallback;
    DialogModal* _modal = nullptr;
    stage::Sprite* _background = nullptr;
    stage::Menu* _menu = nullptr;
    stage::MenuItem* _buy = nullptr;
    stage::MenuItem* _boosts[std::size(BoosterRules::kMultipliers)] = {};  // the highest on top
    stage::MenuItem* _cancel = nullptr;
    stage::MenuItem* _replaced = nullptr;
    bool _dismissing = false;
};
