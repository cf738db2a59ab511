#pragma once

#include <json/json.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "HostState.h"
#include "HostThread.h"

// Stand-in for the Java host on the desktop: answers the host message catalogue on its own thread,
// the way the phone's host does, and keeps its state in files under the writable path. Like a store,
// it delivers a purchase ("buy" with its "orderId") again at every start until the game consumes it.
class DesktopHost {
  public:
    // Whether the host answers or acts on the method.
    static bool handles(const std::string& method);
    // The display price it answers "productPrices" with for the product; "" for one it does not sell.
    static std::string samplePrice(const std::string& sku);

    struct Options {
        int platform = 1;
        std::string appName = "Brimvale";
        // Answered to "getUUID" instead of the stored random one (which stays as it is); "" for that.
        std::string deviceId;
        std::string alias = "Player";
        std::string avatarUrl = "https://example.invalid/brimvale/avatar.png";
        // A fresh installation starts signed in to the game service, as the phone does after its
        // silent sign-in.
        bool signedInAtFirstStart = true;
        std::chrono::milliseconds videoViewTime{1500};
        std::string tapjoyReward = "3000";
        std::string stateFile = "desktop_host.json";  // under the writable path
        std::string analyticsFile = "analytics.log";  // under the writable path
    };

    DesktopHost();
    explicit DesktopHost(Options options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // One envelope from the game; handled later on the host's thread.
    void post(const std::string& envelopeText);
    // True once every message and pretend view has been answered.
    bool waitIdle(std::chrono::milliseconds timeout);
    void stop();

    const Options& options() const { return _options; }
    HostState& state() { return _state; }
    std::string playerId();

  private:
    using Handler = std::function<void(DesktopHost&, const Json::Value&)>;

    void _handle(const std::string& envelopeText);
    void _reply(const std::string& name, const Json::Value& params);
    static const std::map<std::string, Handler>& _handlers();
    static Handler _analytics(const std::string& name);

    void _getPlatform(const Json::Value& params);
    void _getUUID(const Json::Value& params);
    void _getAppName(const Json::Value& params);
    void _isSignIn(const Json::Value& params);
    void _fbIsSignIn(const Json::Value& params);
    void _signIn(const Json::Value& params);
    void _signOut(const Json::Value& params);
    void _showLeaderboards(const Json::Value& params);
    void _readGameData(const Json::Value& params);
    void _saveGameData(const Json::Value& params);
    void _submitScore(const Json::Value& params);
    void _topScores(const Json::Value& params);
    // The best score submitted to the board; 0 before the first.
    int64_t _scoreOn(const std::string& board) const;
    void _buy(const Json::Value& params);
    void _productPrices(const Json::Value& params);
    void _consumePurchase(const Json::Value& params);
    void _deliverPurchase(const std::string& orderId, const std::string& sku);
    void _redeliverPurchases();
    void _showCBADs(const Json::Value& params);
    void _showCBVideo(const Json::Value& params);
    void _showTJVideo(const Json::Value& params);
    void _showCBMore(const Json::Value& params);
    void _showTJWall(const Json::Value& params);
    void _fbInvite(const Json::Value& params);
    void _installApp(const Json::Value& params);
    void _review(const Json::Value& params);
    void _email(const Json::Value& params);
    void _notify(const Json::Value& params);
    void _checkCs(const Json::Value& params);

    void _answerStatus(const std::string& name, int status);
    void _afterView(const std::string& name, std::function<void()> then);
    void _recordAnalytics(const std::string& name, const Json::Value& params);

    Options _options;
    HostState _state;
    std::string _analyticsPath;
    HostThread _thread;
};
