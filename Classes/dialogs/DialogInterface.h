#pragma once

#include <cstdint>
#include <functional>

#include "stage/scene/Layer.h"

namespace stage {
class LayerColor;
}
class DialogModal;

// Base of the modal dialogs: dims the screen, blocks touches to what lies below, drops its content in
// from above the screen with a small bounce and slides it out again when dismissed. A dialog is on its
// way in as soon as it exists; the caller adds it to the running scene.
class DialogInterface : public stage::Layer {
  public:
    static DialogInterface* create();
    bool init() override;

    // Runs when the dialog starts to close; may be empty.
    std::function<void()> dismissCallback;
    // Runs on the frame after the dialog starts to show; may be empty.
    std::function<void()> showCallback;

    // Builds the dialog's content in the given layer; the base shows nothing.
    virtual void layout(stage::Layer* content);
    // Plays the exit and removes the dialog. Only the first call acts: a tap on the dimmed screen and
    // on a close button within the exit would otherwise run the dismiss callback twice.
    virtual void _dimiss();
    // Plays the entrance.
    virtual void _show();

    void _callShowCallback(float dt);

    stage::Layer* getContentLayer() const { return _content; }
    DialogModal* getModal() const { return _modal; }
    stage::LayerColor* getBackground() const { return _background; }
    bool isDismissing() const { return _dismissing; }

  protected:
    DialogInterface() = default;
    // The defaults entry "pause_ads" read on return to the foreground: an advertisement is asked for
    // only while it is true.
    static void _allowForegroundAds(bool allow);

    stage::Layer* _content = nullptr;  // children
    DialogModal* _modal = nullptr;
    stage::LayerColor* _background = nullptr;
    float _restX = 0.0f;
    float _restY = 0.0f;
    uint8_t _dimOpacity = 160;
    bool _dismissing = false;
};
