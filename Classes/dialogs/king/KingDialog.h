#pragma once

#include <json/json.h>

#include <memory>

#include "stage/scene/Layer.h"

namespace stage {
class Layer;
}
class KingBadge;

// On entering the lobby: asks the host for the top player of the experience board and, once that
// player's avatar is at hand, pops up the crown badge for 15 s before it flies to the corner and goes.
class KingDialog : public stage::Layer {
  public:
    static constexpr const char* kLeaderboard = "lb002";
    static constexpr float kShowFor = 15.0f;

    static KingDialog* create();

    void _onTop3Callback(const Json::Value& reply);
    void show();
    void dismiss();

    KingBadge* getBadge() const { return _badge; }
    stage::Layer* getContent() const { return _content; }

  protected:
    KingDialog() = default;
    bool init() override;

  private:
    stage::Layer* _content = nullptr;
    KingBadge* _badge = nullptr;  // child of the content layer
    bool _answered = false;
    // The host's reply reaches the dialog through this only while it lives.
    std::shared_ptr<KingDialog*> _self;
};
