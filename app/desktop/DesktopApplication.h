#pragma once

#include <memory>

#include "LaunchOptions.h"
#include "RunController.h"
#include "stage/app/Application.h"

class DesktopHost;
struct SceneName;

// The desktop game: sets the engine up the way the phone's start-up does (surface, design
// resolution, asset search paths, random seed, host bridge), then opens the scene the command line
// names and lets a run controller watch the run.
class DesktopApplication : public stage::Application {
  public:
    static constexpr const char* kViewTitle = "My Game";
    static constexpr int kFirstWorld = 1;  // the world a machine is opened from

    DesktopApplication(const LaunchOptions& options, const TapScript& taps);
    ~DesktopApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Runs the game; 0 when the run ended as asked, 1 otherwise.
    int runGame();

  private:
    void _setUpDirector();
    void _seedRandom();
    bool _openScene();
    bool _openDialog(const SceneName& name);
    // The player record raised to the level asked for.
    void _raiseLevel();

    LaunchOptions _options;
    TapScript _taps;
    std::unique_ptr<RunController> _controller;
    std::shared_ptr<DesktopHost> _host;
};
