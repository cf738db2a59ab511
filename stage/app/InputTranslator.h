#pragma once

#include <SDL.h>

#include "stage/app/InputSink.h"

namespace stage {

// Turns SDL events into runtime input: the left mouse button is touch 0, Escape, Backspace and the
// Android back key are the back key, minimise and restore are background and foreground.
class InputTranslator {
  public:
    static constexpr int kMouseTouchId = 0;

    explicit InputTranslator(InputSink* sink) : _sink(sink) {}
    void translate(const SDL_Event& event);
    bool isInBackground() const { return _background; }

  private:
    void _mouseButton(const SDL_MouseButtonEvent& button);
    void _mouseMotion(const SDL_MouseMotionEvent& motion);
    void _key(const SDL_KeyboardEvent& key);
    void _window(const SDL_WindowEvent& window);
    void _toBackground();
    void _toForeground();

    InputSink* _sink;
    bool _touching = false;
    float _lastX = 0.f, _lastY = 0.f;
    bool _background = false;
    bool _backDown = false;
};

}  // namespace stage
