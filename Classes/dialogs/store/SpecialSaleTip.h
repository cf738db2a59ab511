#pragma once

#include <functional>

#include "stage/scene/Node.h"

class FiniteTimer;
namespace stage {
class Ref;
class Sprite;
}  // namespace stage

// The lobby's special-sale bar: the six-hour countdown, its title and a gift box that glitters every
// three seconds. Touching the bar or the box opens the offer once setMenuCallback has been called.
class SpecialSaleTip : public stage::Node {
  public:
    using Callback = std::function<void(stage::Ref* sender)>;

    static SpecialSaleTip* create();

    // Makes the bar and the gift box buttons that call callback.
    void setMenuCallback(const Callback& callback);

    stage::Sprite* getBar() const { return _bar; }
    stage::Sprite* getGiftBox() const { return _giftBox; }
    stage::Sprite* getTitle() const { return _title; }
    FiniteTimer* getCountdown() const { return _countdown; }

  protected:
    SpecialSaleTip() = default;
    bool init() override;

  private:
    void _glitter();

    stage::Sprite* _bar = nullptr;
    stage::Sprite* _giftBox = nullptr;
    stage::Sprite* _title = nullptr;
    FiniteTimer* _countdown = nullptr;
};
