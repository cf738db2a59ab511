#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/scene/Layer.h"

namespace stage {
class Scene;
class Texture2D;
}  // namespace stage

// The loading screen between scenes: shows the loading background, preloads the next scene's
// textures asynchronously and then hands over (onComplete). The subclasses name what to load and
// what follows; the download variants first make sure the art package is installed.
class Loading : public stage::Layer {
  public:
    static constexpr float kStartDelay = 0.3f;     // creation to async
    static constexpr float kCompleteDelay = 0.3f;  // last texture to onComplete
    static constexpr float kLobbyFade = 0.3f;
    static constexpr float kGameFade = 0.5f;

    virtual std::vector<std::string> gfx() = 0;
    virtual void onComplete(float dt) = 0;
    virtual void async(float dt);

    const std::vector<std::string>& getTextures() const { return _textures; }
    int getLoadedCount() const { return _loaded; }

    // A new scene holding the layer in a transparent layer of the layout area, centred on the screen.
    static stage::Scene* wrap(stage::Node* layer);
    // Replaces the running scene with a fade.
    static void fadeTo(stage::Scene* next, float duration);

    void onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) override;

  protected:
    Loading() = default;
    bool init() override;
    void onAsyncImg(stage::Texture2D* texture);

  private:
    std::vector<std::string> _textures;
    int _loaded = 0;
    // Texture completions reach this layer only while it lives.
    std::shared_ptr<Loading*> _self = std::make_shared<Loading*>(this);
};
