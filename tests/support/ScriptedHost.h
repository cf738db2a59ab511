#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/HostTransport.h"

// A host for tests: records every envelope the game sends and delivers host messages on the caller's
// thread (call deliver from another thread to act as a host thread). Canned answers reply at once.
class ScriptedHost : public HostTransport {
  public:
    struct Envelope {
        std::string text;    // exactly as sent
        std::string name;    // "calling_method_name"
        Json::Value params;  // "calling_method_params", null when left out
        bool hasParams = false;
    };

    bool deliver(const std::string& envelopeText) override;

    // Host to game, through the native entry's text path.
    void send(const std::string& name, const Json::Value& params) const;
    void sendText(const std::string& text) const;

    // Every later game message called name is answered with params (null: an envelope without them).
    void answer(const std::string& name, const Json::Value& params);
    void clearAnswers();

    // A purchase as a store reports it ("buy" with "orderId"; none when orderId is empty).
    void deliverPurchase(const std::string& sku, const std::string& orderId) const;
    // The order ids of every "consumePurchase" the game sent, in order.
    std::vector<std::string> consumedOrders() const;

    std::vector<Envelope> sent() const;
    std::vector<Envelope> sent(const std::string& name) const;
    size_t count(const std::string& name) const;
    void clear();

  private:
    mutable std::mutex _mutex;
    std::vector<Envelope> _sent;
    std::map<std::string, Json::Value> _answers;
};
