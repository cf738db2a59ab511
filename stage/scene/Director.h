#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "stage/base/Rect.h"
#include "stage/base/Size.h"
#include "stage/base/Vec2.h"
#include "stage/scene/ResolutionPolicy.h"

namespace stage {

class ActionManager;
class EventDispatcher;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;

// Runs scenes and the frame.
//
// One frame (mainLoop): deliver the queued input; run the scheduler (actions first, then per-frame
// updates and keyed callbacks), one fixed step of the animation interval (1/60 s); run the main-thread
// queue; switch to the next scene if one was asked for; draw the running scene (unless nothing changed
// and unchanged frames are skipped); drain the autorelease pool.
//
// Scene changes: the first scene (runWithScene with nothing running) enters at once. replaceScene,
// pushScene and popScene take effect in the frame they are called, after the scheduler and before
// drawing. A replaced or popped scene exits and is cleaned up; a pushed-over scene only exits (its
// actions, schedules and listeners pause) and enters again when it is on top again.
class Director {
  public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }
    size_t getSceneStackSize() const { return _sceneStack.size(); }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // Not owned; nullptr draws nothing (headless).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;

    // Frame size in pixels; the design resolution is fitted into it.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The design size after the policy (FIXED_WIDTH/HEIGHT adjust one side).
    Size getWinSize() const { return _designSize; }
    Size getDesignResolutionSize() const { return _designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Where the design area lies in the frame, in pixels (y measured either way: it is centred).
    Rect getViewport() const { return _viewport; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Frame pixels (y down) to design points (y up), and back.
    Vec2 convertToGL(const Vec2& framePoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // Asset pixels per design point (0.5 for half-size art).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // The fixed frame step, 1/60 s by default.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    // The game time the next frame advances instead of the interval: a window's loop hands in the
    // frame's real length so that late frames do not stretch what runs on game time. Values are kept
    // within (0, kMaxFrameDelta]; headless runs never call it and keep their fixed steps.
    static constexpr double kMaxFrameDelta = 0.1;
    void setNextFrameDelta(double seconds);
    // The game time the running (or last) frame advanced.
    float getFrameDelta() const { return _frameDelta; }

    // Idle frames. After kIdleAfter seconds of game time in which no input came, no scene changed, no
    // action that ends by itself ran and nothing asked for the full rate, only looping animations are
    // running: a window's loop then paces frames at kIdleInterval, and goes back to the animation
    // interval with the first frame that has any of these. Game time follows the clock in a window,
    // so actions and timers keep their timing either way.
    static constexpr double kIdleAfter = 2.0;
    static constexpr double kIdleInterval = 1.0 / 20.0;
    bool isIdle() const { return _gameTime - _lastActive >= kIdleAfter; }
    // Keeps the full rate through this frame (a reel rolling by itself, say): call it every frame.
    void keepFullRate() { _fullRateAsked = true; }
    // The interval the loop paces the next frame at.
    double getPacingInterval() const {
        return isIdle() ? std::max(kIdleInterval, _animationInterval) : _animationInterval;
    }

    void mainLoop();
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }
    void setHeadless(bool headless) { _headless = headless; }
    bool isHeadless() const { return _headless; }
    unsigned getTotalFrames() const { return _totalFrames; }
    // A frame in which no input, action, scheduled callback, main-thread task or scene change ran and
    // no node changed looks like the one before: with this on, it is not drawn again (unless the
    // renderer needs every frame). Off by default; the application's loop turns it on.
    void setSkipUnchangedFrames(bool skip) { _skipUnchangedFrames = skip; }
    bool isSkippingUnchangedFrames() const { return _skipUnchangedFrames; }
    // The next frame is drawn whatever happens (the window was exposed or resized, say).
    void setNeedsRedraw() { _redrawAsked = true; }
    // Without a drawing surface (the platform took it away) frames run but nothing is drawn; the first
    // frame once it is back is drawn whole.
    void setSurfaceReady(bool ready);
    bool isSurfaceReady() const { return _surfaceReady; }
    // Draws the running scene as it stands, without running a frame: a surface that came back shows
    // the game at once, also while the frame loop is stopped. Nothing without a surface.
    void drawCurrentFrame();
    unsigned getFramesDrawn() const { return _framesDrawn; }
    // True between a scene change being asked for and its taking effect.
    bool hasPendingScene() const { return _nextScene != nullptr; }
    // True when scene runs and no other change has been asked for (a transition may hand over then).
    bool isInCharge(const Scene* scene) const;

    // Tears everything down (for tests and shutdown): scenes, schedules, actions, listeners, queued
    // input, the main-thread queue and the pool; settings go back to their defaults.
    void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

  private:
    Director();
    ~Director() = delete;  // lives for the whole process

    void setNextScene();
    bool isInSceneStack(const Scene* scene) const;
    void drawScene();
    void updateDesignResolution();
    void fitDesignResolution();
    // What render and events need of the director, handed down (they do not look it up).
    void pushViewMapping();
    void registerActionManager();
    void setDefaults();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<NullRenderer> _nullRenderer;
    Renderer* _renderer = nullptr;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    std::vector<Scene*> _sceneStack;
    bool _sendCleanupToScene = false;

    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    bool _designSet = false;
    Rect _viewport;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _contentScaleFactor = 1.f;

    double _animationInterval = 1.0 / 60.0;
    double _nextFrameDelta = 0.0;  // 0: the interval
    float _frameDelta = 1.f / 60.f;
    double _gameTime = 0.0;
    double _lastActive = 0.0;
    bool _fullRateAsked = false;
    bool _animating = true;
    bool _ending = false;
    bool _headless = false;
    unsigned _totalFrames = 0;
    unsigned _framesDrawn = 0;
    bool _skipUnchangedFrames = false;
    bool _redrawAsked = true;
    bool _surfaceReady = true;
};

}  // namespace stage
