#pragma once

#include <string>
#include <vector>

#include "stage/base/Size.h"
#include "stage/base/Vec2.h"
#include "stage/events/EventKeyboard.h"
#include "stage/scene/Node.h"
#include "stage/scene/ResolutionPolicy.h"

namespace stage {

class Director;
class Scene;

namespace testing {

// Drives the director headless for tests: fixed 1/60 s frames stepped by the test, input at design
// coordinates, node look-up, and a manual real-time clock. Construction resets the director; so does
// destruction, which also frees everything the test left behind and restores the system clock.
//
// Input is queued and delivered at the start of the next frame, as on a device: after touchDown the
// listeners have seen the touch once one frame has been stepped.
class Harness {
  public:
    explicit Harness(const Size& frameSize = Size(1920.f, 1280.f));
    Harness(const Size& frameSize, const Size& designSize, ResolutionPolicy policy);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director* director() const;
    // The first scene enters at once; later ones replace the running scene by the end of the next frame.
    void runScene(Scene* scene);
    Scene* runningScene() const;

    void stepFrames(unsigned count = 1);
    // As many frames as fit in the time (at least one for any time above 0).
    void advanceSeconds(float seconds);
    unsigned framesStepped() const { return _frames; }
    float frameInterval() const;

    void touchDown(const Vec2& at, int id = 0);
    void touchMove(const Vec2& at, int id = 0);
    void touchUp(const Vec2& at, int id = 0);
    void touchCancel(const Vec2& at, int id = 0);
    // Down, one frame, up, one frame.
    void tap(const Vec2& at, int id = 0);
    // Down, one frame, holdSeconds of frames, up, one frame.
    void pressHoldRelease(const Vec2& at, float holdSeconds, int id = 0);

    void pressKey(EventKeyboard::KeyCode key);
    void releaseKey(EventKeyboard::KeyCode key);
    // Press, one frame, release, one frame.
    void tapKey(EventKeyboard::KeyCode key);
    void tapBack() { tapKey(EventKeyboard::KeyCode::KEY_BACK); }

    // Searches the running scene in drawing order; the first match or nullptr.
    Node* findByName(const std::string& name) const;
    Node* findByTag(int tag) const;
    template <typename T>
    T* findByType() const {
        std::vector<T*> all = findAllByType<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <typename T>
    std::vector<T*> findAllByType() const {
        std::vector<T*> found;
        walk([&found](Node* node) {
            if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
        });
        return found;
    }

    // Replaces the real-time clock with a manual one at the given time; it moves on by one frame
    // interval per stepped frame, and by advanceRealTime without frames (the app in the background).
    void setRealTime(double seconds);
    void advanceRealTime(double seconds);
    double realTime() const { return _realTime; }

  private:
    void start(const Size& frameSize, const Size& designSize, ResolutionPolicy policy);
    void walk(const std::function<void(Node*)>& visitor) const;

    unsigned _frames = 0;
    bool _manualClock = false;
    double _realTime = 0.0;
};

}  // namespace testing
}  // namespace stage
