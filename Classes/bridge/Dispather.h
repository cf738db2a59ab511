#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bridge/HostTransport.h"

// The one channel between the game and the host. A message is a method name and a JSON value; a reply
// is a host message with the same name. The host may call in on any thread, so the tables are guarded;
// game code itself never takes a lock.
class Dispather {
  public:
    using Callback = std::function<void(const Json::Value&)>;

    // Stores callback as the reply callback of name (an empty one clears it), then sends. Main thread.
    static void send(const std::string& name, const Json::Value& params, Callback callback);
    static void _send(const std::string& name, const Json::Value& params);
    // For messages the host starts on its own. Main thread.
    static void set(const std::string& name, Callback callback);
    static void reset(const std::string& name);
    // Pre-callbacks handle a host message at once, on the host's thread, before any reply callback.
    static void setPreCallback(const std::string& name, Callback callback);
    static void resetPreCallback(const std::string& name);

    // One host message; any thread.
    static void receive(const Json::Value& name, const Json::Value& params);

    // Where envelopes go; none set means every message is dropped.
    static void setTransport(std::shared_ptr<HostTransport> transport);
    static std::shared_ptr<HostTransport> transport();

    static void email();
    static void notify();
    static void review();
    static void getUUID(Callback callback);
    static void getAppName(Callback callback);
    static void buy(const std::string& sku, Callback callback);
    // Tells the host that a purchase is credited for good, so it stops delivering it.
    static void consumePurchase(const std::string& orderId);
    static void showCBADs(const std::string& location);
    static void showCBMore(Callback callback);
    static void showCBVideo(Callback callback);
    static void fbInvite(const std::string& url, Callback callback);
    static void event(const std::string& eventId);

    static size_t callbackCount();
    static bool hasCallback(const std::string& name);

  private:
    struct Registration {
        Callback callback;
        // Bumped by every set/send/reset, so a reply queued for an earlier registration is not run
        // against a caller that has reset it (and may be gone).
        uint64_t version = 0;
    };
    using Table = std::map<std::string, Registration>;

    static void _store(Table& table, const std::string& name, Callback callback);
    static void _runNow(const std::string& name, const Callback& callback, const Json::Value& params);
    static void _runOnMainThread(const std::string& name, const Json::Value& params, uint64_t version);
    static void _runQueued(const std::string& name, const Json::Value& params, uint64_t version);
    static void _call(const std::string& name, const Callback& callback, const Json::Value& params);

    static std::mutex _mutex;
    static Table _callbacks;
    static Table PRE_CALLBACKS;
    static uint64_t _nextVersion;
    static std::shared_ptr<HostTransport> _transport;
};
