#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "AutoSpinner.h"
#include "InputPlayer.h"
#include "LaunchOptions.h"

// Watches a run frame by frame: plays the scripted input and the automatic spins, ends the run at
// its frame or time limit (or after the last automatic spin when there is none), takes the
// screenshot of the last frame and decides whether the run ended as asked.
class RunController {
  public:
    // The moment the process started, for the times logged at each new scene; call first in main.
    static void markLaunch();

    explicit RunController(const LaunchOptions& options);
    ~RunController();

    void setInput(const TapScript& script);
    void setSpinTarget(AutoSpinTarget* target);
    // More work in flight a headless frame waits for (the desktop host answering on its thread).
    void setBusyCheck(std::function<bool()> busy) { _busy = std::move(busy); }
    // While it holds, a headless run keeps game time from running ahead of the clock: what the game
    // waits for then (host and network replies) arrives in real time.
    void setPacedWhile(std::function<bool()> condition) { _pacedWhile = std::move(condition); }
    // Hooks into the director's scheduler; from now on it runs once per frame.
    void start();

    // After the loop: logs what did not happen and returns the exit code (0 or 1; 128 + the signal
    // when SIGTERM or SIGINT ended a headless run).
    int finish();
    // The signal that ended the run, 0 when none did.
    int stoppedBy() const { return _stoppedBy; }

  private:
    // The longest a headless frame waits for asynchronous work to report.
    static constexpr std::chrono::seconds kAsyncWaitLimit{2};

    void _frame(float dt);
    void _awaitAsyncWork();
    bool _sceneSettled() const;
    bool _limitReached() const;
    void _end();
    void _prepareCapture();
    bool _drawsOnlyTheLastFrame() const;
    void _drawFinalFrame();
    bool _stopRequested();
    void _pace() const;
    void _noteScene();
    bool _saveScreenshot();
    size_t _checkLayout() const;

    LaunchOptions _options;
    std::function<bool()> _busy;
    unsigned _frameLimit = 0;  // frames to run; 0 when there is none
    unsigned _frames = 0;      // frames fully run so far
    double _time = 0;          // game time, seconds
    double _wallStart = 0;
    std::unique_ptr<InputPlayer> _input;
    std::string _inputScene;  // the scene the script's times count from; empty: the start
    double _inputStart = 0;   // game time of that scene's first frame; negative until it is drawn
    std::unique_ptr<AutoSpinner> _spinner;
    bool _endedByUs = false;
    bool _screenshotSaved = false;
    bool _finalFrameDrawn = false;  // an open-ended run drew its last frame for the screenshot
    int _stoppedBy = 0;
    size_t _layoutFaults = 0;
    std::function<bool()> _pacedWhile;
    const void* _scene = nullptr;  // the scene seen at the latest frame
};
