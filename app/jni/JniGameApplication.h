#pragma once

#include "GameApplication.h"

// The game as the Java host runs it: the game's own start-up, on the thread that calls run(), with
// frames kept to the clock (a headless frame loop runs as fast as it can, and what the game waits
// for, the host's answers, comes in real time).
class JniGameApplication : public GameApplication {
  public:
    JniGameApplication() = default;
    ~JniGameApplication() override;

  protected:
    void _dataCentreReady() override;

  private:
    void _pace(float dt);

    double _gameTime = 0;
    double _wallStart = -1;
};
