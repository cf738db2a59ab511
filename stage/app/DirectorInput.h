#pragma once

#include "stage/app/InputSink.h"

namespace stage {

class Application;

// Hands the window's input to the director (touches in design points, the back key), the frame size
// to the view, and background and foreground to the application.
class DirectorInput : public InputSink {
  public:
    explicit DirectorInput(Application* application) : _application(application) {}

    void touchBegan(int id, float x, float y) override;
    void touchMoved(int id, float x, float y) override;
    void touchEnded(int id, float x, float y) override;
    void touchCancelled(int id, float x, float y) override;
    void backKey(bool pressed) override;
    void frameResized(int width, int height) override;
    void enteredBackground() override;
    void enteredForeground() override;
    void quitRequested() override;
    void lowMemory() override;
    void surfaceReset() override;

  private:
    Application* _application;
};

}  // namespace stage
