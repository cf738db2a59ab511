#pragma once

#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "LostObserver.h"
#include "UserInfo.h"
#include "stage/scene/Layer.h"

namespace stage {
class Scene;
}
class LostQuery;

// The first screen: while a looping animation plays it gathers the platform, the device id, the
// game-service sign-in with its cloud save and the remote configuration with its refund, then
// credits a refund, saves and hands over to the lobby's loading scene, once: at the first
// one-second check that sees every job done, or at the time-out.
class LoadingCFG : public stage::Layer, public LostObserver {
  public:
    static constexpr float kCheckInterval = 1.0f;
    static constexpr float kTimeout = 30.0f;
    static constexpr int kSignInRetries = 10;  // on platform 1; 1 elsewhere
    static constexpr const char* kCheckKey = "LoadingCFG::_check";
    static constexpr const char* kTimeoutKey = "LoadingCFG::_timeout";
    static constexpr const char* kRefundTitle = "Missing Coins added!";
    static constexpr int kAnimationFrames = 13;
    static constexpr float kAnimationFromTop = 1103.f;

    // What the hand-over opens: the first lobby's loading scene unless a factory is set (tests).
    using SceneFactory = std::function<stage::Scene*()>;
    static void setNextScene(SceneFactory factory);
    static stage::Scene* nextScene();

    static LoadingCFG* create();
    // The pictures it shows, for decoding ahead of it.
    static std::vector<std::string> images();
    // A loading scene exists that has not handed over yet.
    static bool isWaiting() { return _waiting > 0; }
    // The first scene as the application runs it: the layer in a transparent layer of the design size.
    static stage::Scene* scene();

    void platform();
    void readUUID();
    void syncAWS();
    void readAWS();
    void syncLost();
    void _check(float dt);
    void timeout(float dt);
    void _go(float dt);
    void onLostSuccess(UserInfo info) override;
    void onLostFail(std::string reason) override;
    void onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) override;

    bool uuidDone() const { return _uuidDone; }
    bool syncDone() const { return _syncDone; }
    bool readDone() const { return _readDone; }
    bool lostDone() const { return _lostDone; }
    bool handedOver() const { return _handedOver; }
    int retryCount() const { return _retryCount; }
    int maxRetryCount() const { return kMAX_RETRY_COUNT; }
    const std::string& uuid() const { return _uuid; }
    const UserInfo& refund() const { return _refund; }

  protected:
    LoadingCFG();
    ~LoadingCFG() override;
    bool init() override;

  private:
    void _addLooks();
    void _startJobs();
    void _uuidKnown(const std::string& uuid);
    void _applyPlatform(int code);
    void _signInReply(const Json::Value& reply);
    void _releaseQuery();
    void _forgetReplies();
    bool _refundBoxUp() const;
    void _announceEarlierRefund();
    void _showRefund(const UserInfo& info);
    void _creditRefund();

    bool _uuidDone = false;
    bool _syncDone = false;
    bool _readDone = false;
    bool _lostDone = false;
    bool _handedOver = false;
    std::string _uuid;
    UserInfo _refund;
    int _retryCount = 0;
    int kMAX_RETRY_COUNT = kSignInRetries;
    LostQuery* _query = nullptr;
    static int _waiting;
};
