#include "ScriptedHost.h"

#include "bridge/HostEnvelope.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "bridge/NativeCallHandler.h"

bool ScriptedHost::deliver(const std::string& envelopeText) {
    Envelope envelope;
    envelope.text = envelopeText;
    const Json::Value root = HostEnvelope::parse(envelopeText);
    envelope.name = HostReply::stringOf(root, HostEnvelope::kNameKey, "");
    envelope.hasParams = HostReply::has(root, HostEnvelope::kParamsKey);
    if (envelope.hasParams) envelope.params = root[HostEnvelope::kParamsKey];

    bool answered = false;
    Json::Value answer;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _sent.push_back(envelope);
        auto it = _answers.find(envelope.name);
        if (it != _answers.end()) {
            answered = true;
            answer = it->second;
        }
    }
    if (answered) send(envelope.name, answer);
    return true;
}

void ScriptedHost::send(const std::string& name, const Json::Value& params) const {
    sendText(HostEnvelope::write(name, params));
}

void ScriptedHost::sendText(const std::string& text) const {
    NativeCallHandler::handle(text);
}

void ScriptedHost::answer(const std::string& name, const Json::Value& params) {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[name] = params;
}

void ScriptedHost::clearAnswers() {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers.clear();
}

void ScriptedHost::deliverPurchase(const std::string& sku, const std::string& orderId) const {
    Json::Value params(Json::objectValue);
    params["sku"] = sku;
    if (!orderId.empty()) params["orderId"] = orderId;
    send(HostMethods::kBuy, params);
}

std::vector<std::string> ScriptedHost::consumedOrders() const {
    std::vector<std::string> ids;
    for (const Envelope& envelope : sent(HostMethods::kConsumePurchase)) {
        ids.push_back(HostReply::stringOf(envelope.params, "orderId", ""));
    }
    return ids;
}

std::vector<ScriptedHost::Envelope> ScriptedHost::sent() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _sent;
}

std::vector<ScriptedHost::Envelope> ScriptedHost::sent(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<Envelope> matching;
    for (const auto& envelope : _sent) {
        if (envelope.name == name) matching.push_back(envelope);
    }
    return matching;
}

size_t ScriptedHost::count(const std::string& name) const {
    return sent(name).size();
}

void ScriptedHost::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _sent.clear();
}
