/*
 * Parses the host's envelope text and hands its name and params to Dispather::receive on the
 * calling thread, logging unusable text and standard exceptions.
 */
#include "bridge/NativeCallHandler.h"

#include <exception>

#include "bridge/Dispather.h"
#include "bridge/HostEnvelope.h"
#include "stage/base/Log.h"

void NativeCallHandler::handle(const std::string& envelopeText) {
    try {
        const Json::Value root = HostEnvelope::parse(envelopeText);
        if (root.isNull()) {
            stage::log("root is null");
            return;
        }
        // Another JSON type at the top carries no members (jsoncpp would throw on the lookup).
        static const Json::Value kNone;
        // Lookup on a const value yields jsoncpp's shared null for a missing key, so receive must
        // cope with null.
        const Json::Value& name = root.isObject() ? root[HostEnvelope::kNameKey] : kNone;
        const Json::Value& params = root.isObject() ? root[HostEnvelope::kParamsKey] : kNone;
        Dispather::receive(name, params);
    } catch (const std::exception& e) {
        stage::log("host message not handled: %s", e.what());
    }
}
