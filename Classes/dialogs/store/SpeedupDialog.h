#pragma once

#include <functional>
#include <string>

#include "dialogs/DialogInterface.h"

namespace stage {
class Ref;
class Sprite;
}  // namespace stage

// Offers to end the lobby's spin-bonus wait for 2 gems. The gems and the finished countdown are
// written together, so a charged speed-up stays finished after a restart.
class SpeedupDialog : public DialogInterface {
  public:
    static constexpr int64_t kPrice = 2;

    static SpeedupDialog* create();

    void layout(stage::Layer* content) override;

    // What the speed-up does once paid (the lobby stops its countdown and refreshes its title bar).
    void setBuySuccessCallback(const std::function<void()>& callback);

    void menuNextTime(stage::Ref* sender);
    void menuTryAgain(stage::Ref* sender);
    void menuClose(stage::Ref* sender);

    stage::Sprite* getNextTimeButton() const { return _nextTime; }
    stage::Sprite* getTryAgainButton() const { return _tryAgain; }
    stage::Sprite* getCloseButton() const { return _close; }

  protected:
    SpeedupDialog() = default;

  private:
    enum class Charge { Paid, TooFewGems, Refused };
    Charge _charge();
    void _openStore();

    std::function<void()> _buySuccess;
    std::string _waitStarted;
    stage::Sprite* _nextTime = nullptr;
    stage::Sprite* _tryAgain = nullptr;
    stage::Sprite* _close = nullptr;
};
