#pragma once

#include "stage/scene/Node.h"

namespace stage {
class FiniteTimeAction;
class Sprite;
}  // namespace stage

// A playing card of the double-up game: red (0) or black (1), shown face up or face down.
class CardEx : public stage::Node {
  public:
    static constexpr int kRed = 0;
    static constexpr int kBlack = 1;

    static CardEx* create(int value, bool faceUp);

    // The turn to the other side, for the caller to run on this card; nullptr (logged) while a turn
    // is under way.
    stage::FiniteTimeAction* flip();
    void _flipOver();

    int getValue() const { return _value; }
    bool isFaceUp() const { return _faceUp; }
    bool isFlipping() const { return _flipping; }

  protected:
    CardEx() = default;

  private:
    bool _init(int value, bool faceUp);

    int _value = kRed;
    bool _faceUp = false;
    bool _flipping = false;
    stage::Sprite* _face = nullptr;
    stage::Sprite* _back = nullptr;
};
