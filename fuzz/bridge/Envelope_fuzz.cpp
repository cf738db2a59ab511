// Feeds the native entry's text path: first byte 0 hands the rest over as UTF-8 text, any other value
// as the UTF-16 units of a Java string. Replies are drained as the frame would, with callbacks that
// read the catalogue's fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "bridge/JavaText.h"
#include "bridge/NativeCallHandler.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

namespace {

int64_t g_sink = 0;

void setUp() {
    stage::Log::setStderrEnabled(false);
    const Dispather::Callback read = [](const Json::Value& params) {
        g_sink += HostReply::status(params).value_or(1);
        g_sink += static_cast<int64_t>(HostReply::stringOf(params, "sku", "").size());
        g_sink += static_cast<int64_t>(HostReply::stringOf(params, "uuid", "").size());
    };
    // Every method of the catalogue has a reply callback, so any name the host may use is dispatched.
    for (const char* name : HostMethods::kSentByGame) Dispather::set(name, read);
    for (const char* name : HostMethods::kStartedByHost) Dispather::set(name, read);
    Dispather::setPreCallback(HostMethods::kBuy, read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;
    if (size == 0) return 0;
    std::string text;
    if (data[0] == 0) {
        text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        std::vector<uint16_t> units((size - 1) / 2);
        for (size_t i = 0; i < units.size(); ++i) {
            units[i] = static_cast<uint16_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
        }
        text = JavaText::utf16ToUtf8(units.data(), units.size());
    }
    NativeCallHandler::handle(text);
    stage::MainThreadQueue::getInstance().drain();
    return 0;
}
