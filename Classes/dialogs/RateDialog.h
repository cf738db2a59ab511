#pragma once

#include "dialogs/DialogInterface.h"

namespace stage {
class Sprite;
}

// The request to rate the game. Rating switches the request off for good and leaves the dialog open;
// "no thanks" closes it and starts the count towards the next request again.
class RateDialog : public DialogInterface {
  public:
    static RateDialog* create();

    void layout(stage::Layer* content) override;

    stage::Sprite* getRateButton() const { return _rate; }
    stage::Sprite* getNoThanksButton() const { return _noThanks; }

  protected:
    RateDialog() = default;

  private:
    stage::Sprite* _rate = nullptr;      // in the content layer
    stage::Sprite* _noThanks = nullptr;  // in the content layer
};
