#pragma once

#include <memory>

#include "DesktopHost.h"
#include "GameApplication.h"
#include "LaunchOptions.h"
#include "RunController.h"

class DesktopHost;
struct SceneName;
class Game;

// The desktop game: the game's own start-up with the desktop host behind the bridge, the scene the
// command line names (the beginning when it names none) and a run controller watching the run.
class DesktopApplication : public GameApplication {
  public:
    static constexpr int kFirstWorld = 1;  // the world a machine is opened from
    static constexpr const char* kTopPlayerAvatar = "avatar_top_player.png";

    DesktopApplication(const LaunchOptions& options, const TapScript& taps);
    ~DesktopApplication() override;

    bool applicationDidFinishLaunching() override;

    // Runs the game; 0 when the run ended as asked, 1 otherwise.
    int runGame();

  protected:
    void _dataCentreReady() override;
    stage::Scene* _makeFirstScene() override;

  private:
    void _seedRandom();
    DesktopHost::Options _hostOptions() const;
    stage::Scene* _dialogScene(const SceneName& name);
    bool _showDialog();
    // The player record raised to the level asked for.
    void _raiseLevel();

    LaunchOptions _options;
    TapScript _taps;
    std::unique_ptr<RunController> _controller;
    std::shared_ptr<DesktopHost> _host;
    Game* _dialogGame = nullptr;  // the machine a gallery dialog shows over
};
