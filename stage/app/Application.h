#pragma once

#include "stage/app/RunOptions.h"

namespace stage {

// The game's application object: the runtime calls its hooks in this order: surface attributes,
// launch finished, then entered background / will enter foreground as the window is minimised and
// restored. run() owns the frame loop and the clean shutdown.
class Application {
  public:
    static Application* getInstance();  // the one that exists, or nullptr

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Before the window exists: ask for surface attributes with setSurfaceAttributes.
    virtual void initGLContextAttrs() {}
    // Build the first scene. Returning false ends the run at once (exit code 1).
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static SurfaceAttributes getSurfaceAttributes();

    // Keeps the display from dimming or blanking while the game runs (on by default).
    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();

    // Runs until the director ends, the window closes or the options' limit is reached; 0 when the
    // run ended that way, 1 when launching failed.
    int run(const RunOptions& options = RunOptions());
    const RunOptions& getRunOptions() const { return _options; }
    unsigned getFramesRun() const { return _framesRun; }

    // Called by the runtime on minimise and restore (AppLifecycle's pause and resume); each hook runs
    // once per change.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _background; }

    // The drawing surface went away: nothing is drawn and the renderer's uploads are dropped until
    // restoreSurface, which reads the file-backed textures again and draws the game as it stands.
    void loseSurface();
    void restoreSurface();
    bool isSurfaceLost() const { return _surfaceLost; }
    // The platform is short of memory: sprite sheets and textures that no node uses are released.
    void lowMemory();
    // The platform's back key, pressed and released, reaches the keyboard listeners.
    void backKey();

  private:
    bool _startPlatform();
    void _loop();
    bool _limitReached(double startSeconds) const;
    void _shutdown();

    RunOptions _options;
    unsigned _framesRun = 0;
    bool _background = false;
    bool _surfaceLost = false;
};

}  // namespace stage
