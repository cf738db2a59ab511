/*
 * Reduces raw SDL events to the few calls an input sink understands. Flags for the touch, the back
 * key and the background state filter out repeats and unmatched events, so a touch that began is
 * ended or cancelled before another can begin. Window and app events for visibility meet in the
 * same two methods, which report a change once however many events announce it.
 */
#include "stage/app/InputTranslator.h"

namespace stage {

void InputTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            _mouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            _mouseMotion(event.motion);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            _key(event.key);
            break;
        case SDL_WINDOWEVENT:
            _window(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _toBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _toForeground();
            break;
        case SDL_APP_LOWMEMORY:
            _sink->lowMemory();
            break;
        case SDL_RENDER_DEVICE_RESET:
            _sink->surfaceReset();
            break;
        case SDL_QUIT:
            _sink->quitRequested();
            break;
        default:
            break;
    }
}

void InputTranslator::_mouseButton(const SDL_MouseButtonEvent& button) {
    // Other buttons are dropped before the position is stored, so they cannot disturb a touch in
    // progress.
    if (button.button != SDL_BUTTON_LEFT) return;
    // The position is kept because a later cancel has no coordinates of its own and reports the
    // last known ones.
    _lastX = static_cast<float>(button.x);
    _lastY = static_cast<float>(button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN && !_touching) {
        _touching = true;
        _sink->touchBegan(kMouseTouchId, _lastX, _lastY);
    } else if (button.type == SDL_MOUSEBUTTONUP && _touching) {
        _touching = false;
        _sink->touchEnded(kMouseTouchId, _lastX, _lastY);
    }
}

void InputTranslator::_mouseMotion(const SDL_MouseMotionEvent& motion) {
    if (!_touching) return;  // hovering is not touching
    _lastX = static_cast<float>(motion.x);
    _lastY = static_cast<float>(motion.y);
    _sink->touchMoved(kMouseTouchId, _lastX, _lastY);
}

void InputTranslator::_key(const SDL_KeyboardEvent& key) {
    SDL_Keycode code = key.keysym.sym;
    // The three keys share one pressed flag. With Escape held, pressing Backspace reports nothing,
    // and the first of the two to be released ends the press.
    if (code != SDLK_ESCAPE && code != SDLK_BACKSPACE && code != SDLK_AC_BACK) return;
    bool pressed = key.type == SDL_KEYDOWN;
    if (pressed && (key.repeat || _backDown)) return;  // a held key is one press
    // A release whose press was not reported, such as a key already down when the window gained
    // focus, is dropped.
    if (!pressed && !_backDown) return;
    _backDown = pressed;
    _sink->backKey(pressed);
}

void InputTranslator::_window(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Sizes of zero or less are not passed on.
            if (window.data1 > 0 && window.data2 > 0) _sink->frameResized(window.data1, window.data2);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:  // not HIDDEN: SDL hides and shows a window while setting it up
            _toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // SHOWN also arrives while a window is first set up; the background flag is still false
        // then, so nothing is reported.
        case SDL_WINDOWEVENT_SHOWN:
            _toForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The button may be released where we never hear of it.
            if (_touching) {
                _touching = false;
                _sink->touchCancelled(kMouseTouchId, _lastX, _lastY);
            }
            break;
        default:
            break;
    }
}

void InputTranslator::_toBackground() {
    if (_background) return;
    _background = true;
    // The touch is cancelled before the background is reported, so the sink gets the cancel while
    // still in the foreground. Clearing the flag also makes a late button release harmless.
    if (_touching) {
        _touching = false;
        _sink->touchCancelled(kMouseTouchId, _lastX, _lastY);
    }
    _sink->enteredBackground();
}

void InputTranslator::_toForeground() {
    if (!_background) return;  // restoring from maximised is no return from the background
    _background = false;
    _sink->enteredForeground();
}

}  // namespace stage
