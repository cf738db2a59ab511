/*
 * Carries named messages between the game and its host and routes the replies. send() registers a
 * callback under the method name and hands the message to the transport; receive() runs the
 * pre-callback at once on the delivering thread and queues the ordinary callback for the main
 * thread. One mutex guards both tables, the version counter and the transport, and is not held
 * while a callback or the transport runs. Each registration gets a fresh version, which lets a
 * queued reply notice that its callback has been replaced. A name has one ordinary callback, so a
 * new send() takes over from the earlier one.
 */
#include "bridge/Dispather.h"

#include <exception>
#include <utility>

#include "bridge/HostEnvelope.h"
#include "bridge/HostMethods.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

std::mutex Dispather::_mutex;
Dispather::Table Dispather::_callbacks;
Dispather::Table Dispather::PRE_CALLBACKS;
uint64_t Dispather::_nextVersion = 0;
std::shared_ptr<HostTransport> Dispather::_transport;

void Dispather::send(const std::string& name, const Json::Value& params, Callback callback) {
    size_t size = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Registered before the message goes out, so that a reply delivered at once finds its
        // callback. An empty callback is stored too and thereby removes an earlier one of that
        // name.
        _store(_callbacks, name, std::move(callback));
        size = _callbacks.size();
    }
    stage::log("callback size:%lu", static_cast<unsigned long>(size));
    // Outside the lock, because transport() takes the same mutex, which is not recursive.
    _send(name, params);
}

void Dispather::_send(const std::string& name, const Json::Value& params) {
    stage::log("%s", ("Send Message, name:" + name + ", params:" + HostEnvelope::styled(params)).c_str());
    if (name.empty()) {
        stage::log("method name is empty, return");
        return;
    }
    const std::string text = HostEnvelope::write(name, params);
    // The shared pointer keeps the transport alive through deliver() even if setTransport()
    // replaces it meanwhile.
    std::shared_ptr<HostTransport> target = transport();
    // An unreachable host drops the message silently, as a missing host class does on the device.
    if (target) target->deliver(text);
}

void Dispather::set(const std::string& name, Callback callback) {
    std::lock_guard<std::mutex> lock(_mutex);
    _store(_callbacks, name, std::move(callback));
}

// Leaves an entry with an empty callback instead of erasing it, which is why callbackCount() still
// counts the name while hasCallback() returns false for it.
void Dispather::reset(const std::string& name) {
    set(name, Callback());
}

void Dispather::setPreCallback(const std::string& name, Callback callback) {
    std::lock_guard<std::mutex> lock(_mutex);
    _store(PRE_CALLBACKS, name, std::move(callback));
}

void Dispather::resetPreCallback(const std::string& name) {
    setPreCallback(name, Callback());
}

void Dispather::receive(const Json::Value& name, const Json::Value& params) {
    // A name of another type cannot match a registered method; treat it as missing.
    if (!name.isString()) {
        stage::log("receive method name is null");
        return;
    }
    const std::string method = name.asString();
    stage::log("%s",
               ("Receive Message, name:" + method + ", params:" + HostEnvelope::styled(params)).c_str());

    Callback pre;
    bool hasReply = false;
    uint64_t version = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto preIt = PRE_CALLBACKS.find(method);
        if (preIt != PRE_CALLBACKS.end()) pre = preIt->second.callback;
        auto replyIt = _callbacks.find(method);
        if (replyIt != _callbacks.end() && replyIt->second.callback) {
            hasReply = true;
            // Say the version is 7: if the name is reset or sent again before the queued call
            // runs, the entry moves on to a higher number and _runQueued() drops the reply.
            version = replyIt->second.version;
        }
    }
    // Runs before the reply is queued, so a pre-callback that resets or re-sends this method makes
    // that reply stale.
    if (pre) {
        stage::log("pre callback need handle it");
        _runNow(method, pre, params);
    }
    if (hasReply) {
        _runOnMainThread(method, params, version);
    } else {
        stage::log("not callback handle these method:%s", method.c_str());
    }
}

void Dispather::setTransport(std::shared_ptr<HostTransport> transport) {
    std::lock_guard<std::mutex> lock(_mutex);
    _transport = std::move(transport);
}

std::shared_ptr<HostTransport> Dispather::transport() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _transport;
}

size_t Dispather::callbackCount() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _callbacks.size();
}

bool Dispather::hasCallback(const std::string& name) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _callbacks.find(name);
    return it != _callbacks.end() && it->second.callback;
}

void Dispather::_store(Table& table, const std::string& name, Callback callback) {
    Registration& entry = table[name];
    entry.callback = std::move(callback);
    // The counter serves both tables and only counts up, so no two registrations share a version.
    entry.version = ++_nextVersion;
}

// Now, on the thread that delivered the message.
void Dispather::_runNow(const std::string& name, const Callback& callback, const Json::Value& params) {
    _call(name, callback, params);
}

// Later, on the main thread, with a copy of the parameters.
void Dispather::_runOnMainThread(const std::string& name, const Json::Value& params, uint64_t version) {
    stage::MainThreadQueue::getInstance().post(
        [name, params, version] { _runQueued(name, params, version); });
}

void Dispather::_runQueued(const std::string& name, const Json::Value& params, uint64_t version) {
    Callback callback;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _callbacks.find(name);
        // Copied so that the callback runs without the lock and may call send() or reset() for its
        // own name while it runs.
        if (it != _callbacks.end() && it->second.version == version) callback = it->second.callback;
    }
    if (!callback) {
        stage::log("reply to %s dropped: its callback was reset or replaced before it could run",
                   name.c_str());
        return;
    }
    _call(name, callback, params);
}

void Dispather::_call(const std::string& name, const Callback& callback, const Json::Value& params) {
    // No exception may cross into the host or the frame loop; a handler that trips over a malformed
    // field loses only this one message.
    try {
        callback(params);
    } catch (const std::exception& e) {
        stage::log("host callback of %s failed: %s", name.c_str(), e.what());
    }
}

void Dispather::email() {
    // With an empty callback, a host reply to this is only logged as unhandled, unless a
    // pre-callback is set.
    send(HostMethods::kEmail, Json::Value(), Callback());
}

void Dispather::notify() {
    send(HostMethods::kNotify, Json::Value(), Callback());
}

void Dispather::review() {
    send(HostMethods::kReview, Json::Value(), Callback());
}

// Shares its name, and so its single callback, with LoadingCFG::readUUID(): a call while that
// screen waits for the id takes the reply away from it.
void Dispather::getUUID(Callback callback) {
    send(HostMethods::kGetUUID, Json::Value(), std::move(callback));
}

void Dispather::getAppName(Callback callback) {
    send(HostMethods::kGetAppName, Json::Value(), std::move(callback));
}

void Dispather::buy(const std::string& sku, Callback callback) {
    Json::Value params;
    params["sku"] = sku;
    send(HostMethods::kBuy, params, std::move(callback));
}

void Dispather::consumePurchase(const std::string& orderId) {
    Json::Value params;
    params["orderId"] = orderId;
    send(HostMethods::kConsumePurchase, params, Callback());
}

void Dispather::showCBADs(const std::string& location) {
    Json::Value params;
    params["location"] = location;
    send(HostMethods::kShowCBADs, params, Callback());
}

void Dispather::showCBMore(Callback callback) {
    send(HostMethods::kShowCBMore, Json::Value(), std::move(callback));
}

void Dispather::showCBVideo(Callback callback) {
    send(HostMethods::kShowCBVideo, Json::Value(), std::move(callback));
}

void Dispather::fbInvite(const std::string& url, Callback callback) {
    Json::Value params;
    params["appLinkUrl"] = url;
    send(HostMethods::kFbInvite, params, std::move(callback));
}

void Dispather::event(const std::string& eventId) {
    Json::Value params;
    params["eventId"] = eventId;
    send(HostMethods::kUmengOnEvent, params, Callback());
}
