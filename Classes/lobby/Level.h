#pragma once

#include <functional>

#include "stage/sprites/Sprite.h"

namespace stage {
class ProgressTimer;
}
class BMFontEx;

// The round level badge: the player's level inside a ring that fills toward the next level. It
// tells its owner when the level it shows has fallen behind the data centre.
class Level : public stage::Sprite {
  public:
    Level() = default;
    static Level* create();
    // Initialised as a sprite from "level_bg.png" with the ring and the number on it.
    bool initWithFile(const std::string& filename) override;
    using stage::Sprite::initWithFile;

    // Shows the data centre's level and progress; the number counts and the ring moves when animate.
    void updateData(bool animate);
    // Calls onLevelChanged when the shown level differs from the data centre's; changes nothing.
    void checkUp();

    BMFontEx* getLevelLabel() const { return _level; }
    stage::ProgressTimer* getProgressRing() const { return _progress; }

    // Set by the owner; may stay empty.
    std::function<void()> onLevelChanged;

  private:
    BMFontEx* _level = nullptr;
    stage::ProgressTimer* _progress = nullptr;
};
