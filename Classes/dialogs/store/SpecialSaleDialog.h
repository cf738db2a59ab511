#pragma once

#include <json/json.h>

#include "dialogs/DialogInterface.h"

class FiniteTimer;
namespace stage {
class Ref;
class Sprite;
}  // namespace stage

// The one-time offer of the special sale, with the six-hour countdown it shares with the lobby's
// tip. Buying asks the host for the sale's product; any reply closes the dialog, and only a reply
// that reports the sale bought hides the offer for good.
class SpecialSaleDialog : public DialogInterface {
  public:
    static SpecialSaleDialog* create();

    void layout(stage::Layer* content) override;
    void onExit() override;

    void menuBuy(stage::Ref* sender);
    void menuClose(stage::Ref* sender);

    // Whether a host reply to "buy" reports the sale bought: it names the sale's product and carries
    // no "status" other than the integer 0.
    static bool isBought(const Json::Value& reply);
    // The key-value defaults flag the lobby reads to hide the tip.
    static bool isAnswered();

    stage::Sprite* getBuyButton() const { return _buy; }
    stage::Sprite* getCloseButton() const { return _close; }
    FiniteTimer* getCountdown() const { return _countdown; }

  protected:
    SpecialSaleDialog() = default;

  private:
    void _onReply(const Json::Value& reply);
    void _forgetReply();

    stage::Sprite* _buy = nullptr;
    stage::Sprite* _close = nullptr;
    FiniteTimer* _countdown = nullptr;
    bool _awaitingReply = false;
};
