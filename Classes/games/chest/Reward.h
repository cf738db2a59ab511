#pragma once

#include <cstdint>

#include "stage/scene/Node.h"

namespace stage {
class Sprite;
}
class BMFontEx;

// What a chest held, or a big bonus: the type's picture ("cg_type" + type + ".png") with its amount
// beside it (no amount for a star).
class Reward : public stage::Node {
  public:
    static constexpr float kSide = 300.0f;

    static Reward* create();

    // type: 0 coins, 1 star, 2 gems.
    void prepare(int type, int64_t amount);
    // The picture and the amount together.
    void setOpacity(uint8_t opacity) override;

    int getType() const { return _type; }
    int64_t getAmount() const { return _amount; }
    BMFontEx* getLabel() const { return _label; }
    stage::Sprite* getImage() const { return _image; }

  protected:
    Reward() = default;
    bool init() override;

  private:
    BMFontEx* _label = nullptr;
    int _type = 0;
    int64_t _amount = 0;
    stage::Sprite* _image = nullptr;
};
