#pragma once

#include <cstdint>
#include <functional>

#include "dialogs/DialogInterface.h"

namespace stage {
class Label;
class Sprite;
}  // namespace stage

// The offer to unlock a machine before its level for gems. The owner charges; its callback runs once,
// however often the unlock button is tapped before the dialog has gone.
class UnlockWorldDialog : public DialogInterface {
  public:
    using Callback = std::function<void()>;

    static UnlockWorldDialog* create();

    void layout(stage::Layer* content) override;
    // The machine's unlock level and the gem price, in decimal.
    void prepare(int level, int64_t gems);
    void setUnlockButtonCallback(const Callback& callback);

    stage::Label* getLevelLabel() const { return _level; }
    stage::Label* getGemsLabel() const { return _gems; }
    stage::Sprite* getUnlockButton() const { return _unlock; }

  protected:
    UnlockWorldDialog() = default;

  private:
    stage::Label* _level = nullptr;    // in the context image
    stage::Label* _gems = nullptr;     // in the context image
    stage::Sprite* _unlock = nullptr;  // in the content layer
    bool _unlocked = false;
};
