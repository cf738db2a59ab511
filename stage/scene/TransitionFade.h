#pragma once

#include "stage/base/Color.h"
#include "stage/scene/Scene.h"

namespace stage {

class LayerColor;

// Fades the running scene out to a colour, then the new scene in from it, over duration seconds.
// The new scene enters when the fade starts (its actions run from then on) and the old one exits when
// it ends; touch and key input is off meanwhile, so no button can start a second scene change.
class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }
    // Set by the director as the transition leaves: true when its own incoming scene takes over.
    void setHandedOver(bool handedOver) { _handedOver = handedOver; }
    // 0 (clear) .. 255 (the colour covers everything).
    uint8_t getFadeOpacity() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void walkInDrawingOrder(const std::function<void(Node*)>& visitor) override;

    ~TransitionFade() override;

  protected:
    TransitionFade() = default;

  private:
    bool showsInScene() const { return _elapsed >= _duration / 2.f; }
    void finish();

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    LayerColor* _fadeLayer = nullptr;
    float _duration = 0.f;
    float _elapsed = 0.f;
    bool _finished = false;
    bool _cleanupOutScene = true;
    bool _handedOver = false;
};

}  // namespace stage
