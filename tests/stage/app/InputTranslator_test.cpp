/*
 * Feeds hand-built SDL events to an InputTranslator and compares the calls it makes on its sink
 * with an expected list, case by case. No window is opened: the small builder functions fill in
 * just the event fields the cases vary, and RecordingSink turns each call into a line of text.
 * Comparing whole lists checks order and number as well as content, so an extra call fails a case
 * just as a missing one does.
 */
#include "stage/app/InputTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every call down as text, in order.
class RecordingSink : public stage::InputSink {
  public:
    void touchBegan(int id, float x, float y) override { _add("began", id, x, y); }
    void touchMoved(int id, float x, float y) override { _add("moved", id, x, y); }
    void touchEnded(int id, float x, float y) override { _add("ended", id, x, y); }
    void touchCancelled(int id, float x, float y) override { _add("cancelled", id, x, y); }
    void backKey(bool pressed) override { calls.push_back(pressed ? "back down" : "back up"); }
    void frameResized(int w, int h) override {
        calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void enteredBackground() override { calls.push_back("background"); }
    void enteredForeground() override { calls.push_back("foreground"); }
    void quitRequested() override { calls.push_back("quit"); }
    void lowMemory() override { calls.push_back("low memory"); }
    void surfaceReset() override { calls.push_back("surface reset"); }

    std::vector<std::string> calls;

  private:
    // Cuts the coordinates down to whole numbers for short text; the cases use whole coordinates,
    // so nothing is lost. Touch 0 at (10, 20) becomes "began 0 10,20".
    void _add(const char* what, int id, float x, float y) {
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(x)) + "," +
                        std::to_string(int(y)));
    }
};

// The button defaults to the left one, the only one that counts as a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// repeat is nonzero for the presses a system generates while a key is held; the translator must
// report the first press only.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// w and h matter for size changes, where SDL passes the new size in data1 and data2; the other
// window events leave them at 0.
SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event quit() {
    return plain(SDL_QUIT);
}

// An empty expected list means that the events must cause no call at all.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

TEST(InputTranslator, TurnsWindowEventsIntoRuntimeInput) {
    // Several cases depend on what the translator remembers between events. Motion counts only
    // between press and release, so the moves to (5, 5) and (30, 30) vanish. Minimised twice, then
    // restored and shown, gives one background and one foreground. A touch cut off by minimising
    // is cancelled where it last was, before the background call, and its later release is
    // dropped. Shown, hidden, shown at the start gives nothing.
    const Case cases[] = {
        {"a left click is one touch",
         {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25),
          mouseButton(SDL_MOUSEBUTTONUP, 16, 26), mouseMotion(30, 30)},
         {"began 0 10,20", "moved 0 15,25", "ended 0 16,26"}},
        {"other buttons are not touches",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)},
         {}},
        {"a release without a press is ignored", {mouseButton(SDL_MOUSEBUTTONUP, 3, 3)}, {}},
        {"escape and backspace are the back key, a held key presses once",
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
          key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_a)},
         {"back down", "back up", "back down", "back up"}},
        {"the frame size follows the window",
         {window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720)},
         {"resize 1280x720"}},
        {"minimise and restore, once each",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN)},
         {"background", "foreground"}},
        {"the hide and show of a window being set up are no visibility change",
         {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)},
         {}},
        {"restoring from maximised is not a return from the background",
         {window(SDL_WINDOWEVENT_RESTORED)},
         {}},
        {"going to the background cancels a touch in progress",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 4, 4), window(SDL_WINDOWEVENT_MINIMIZED),
          mouseButton(SDL_MOUSEBUTTONUP, 4, 4)},
         {"began 0 4,4", "cancelled 0 4,4", "background"}},
        {"losing focus cancels a touch in progress",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 7, 8), window(SDL_WINDOWEVENT_FOCUS_LOST)},
         {"began 0 7,8", "cancelled 0 7,8"}},
        {"closing the window asks to quit", {quit()}, {"quit"}},
        // What SDL's activity sends on a phone.
        {"the app's lifecycle",
         {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_LOWMEMORY), plain(SDL_RENDER_DEVICE_RESET),
          plain(SDL_APP_DIDENTERFOREGROUND), key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK)},
         {"background", "low memory", "surface reset", "foreground", "back down", "back up"}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, since all cases share the one check below.
        SCOPED_TRACE(c.name);
        // A new sink and translator for each case, so that a press or a minimised state left over
        // from one cannot affect the next. The translator keeps a pointer to the sink, which is
        // therefore declared first and destroyed last.
        RecordingSink sink;
        stage::InputTranslator translator(&sink);
        for (const SDL_Event& e : c.events) translator.translate(e);
        EXPECT_EQ(sink.calls, c.expected);
    }
}

}  // namespace
