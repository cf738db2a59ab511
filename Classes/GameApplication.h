#pragma once

#include "stage/app/Application.h"

namespace stage {
class Scene;
}

// The application object: sets the surface up, fixes the design resolution, the search paths and the
// sound, creates the data centre and runs the configuration loading scene; stops and restarts the
// frame loop around the background and asks for an advertisement on return.
class GameApplication : public stage::Application {
  public:
    // The window title: the game's name.
    static constexpr const char* kViewTitle = "Brimvale";

    GameApplication() = default;
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The sound volumes from "sound_on" and "music_on".
    static void applySoundSettings();
    // "showCBADs" at "Pause" when "pause_ads" (default true) is set.
    static void showForegroundAd();
    // A new scene with the configuration loading scene in it.
    static stage::Scene* firstScene();

  protected:
    // Between the data centre and the first scene: where a host application connects its host.
    virtual void _dataCentreReady() {}
    // The scene run first; the configuration loading scene unless a host application knows better.
    // nullptr ends the launch.
    virtual stage::Scene* _makeFirstScene();
};
