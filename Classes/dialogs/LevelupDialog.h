#pragma once

#include <functional>

#include "stage/scene/Layer.h"

class BMFontEx;
namespace stage {
class LayerColor;
class Sprite;
}  // namespace stage

// The level-up celebration: the new level and its reward (already paid by the game) on a panel that
// zooms in over fireworks and a coin rain. The close button or a tap anywhere closes it; the dismiss
// callback runs once, after the exit movement.
class LevelupDialog : public stage::Layer {
  public:
    static constexpr float kEnter = 0.3f;
    static constexpr float kExit = 0.2f;  // each of the zoom and the fade
    static constexpr uint8_t kDim = 100;

    static LevelupDialog* create();
    bool init() override;

    // Runs after the exit movement, at most once; may be empty.
    std::function<void()> dismissCallback;

    virtual void _show();
    virtual void _dimiss();

    BMFontEx* getLevelLabel() const { return _level; }
    BMFontEx* getRewardLabel() const { return _reward; }
    stage::Sprite* getBackground() const { return _background; }
    stage::Sprite* getCircle() const { return _circle; }
    stage::Sprite* getCloseButton() const { return _close; }
    stage::LayerColor* getDim() const { return _dim; }
    bool isDismissing() const { return _dismissing; }

  protected:
    LevelupDialog() = default;

  private:
    void _buildPanel();
    void _landed();
    void _addCircle();

    BMFontEx* _level = nullptr;            // in the background
    BMFontEx* _reward = nullptr;           // in the background
    stage::Sprite* _background = nullptr;  // in the content layer
    stage::Sprite* _circle = nullptr;      // in the content layer once the panel has landed
    stage::Sprite* _close = nullptr;       // in the background
    stage::Layer* _content = nullptr;      // child
    stage::LayerColor* _dim = nullptr;     // child
    bool _dismissing = false;
};
