// Any desktop host state file loads; every purchase it offers for delivery has an order id and a
// product, and each one can be consumed once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "HostState.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        stage::Log::setStderrEnabled(false);
        const char* tmp = std::getenv("TMPDIR");
        static std::string file = std::string(tmp && *tmp ? tmp : "/tmp") + "/host_state_fuzz-" +
                                  std::to_string(getpid()) + ".json";
        std::atexit([] { std::remove(file.c_str()); });
        return file;
    }();
    stage::FileUtils::getInstance().writeStringToFile(std::string(reinterpret_cast<const char*>(data), size),
                                                      path);
    HostState state(path);
    std::set<std::string> consumed;
    for (const auto& purchase : state.unconsumedPurchases()) {
        // One consume takes every record of its order id.
        if (consumed.insert(purchase.first).second != state.consumePurchase(purchase.first)) std::abort();
    }
    if (!state.unconsumedPurchases().empty()) std::abort();
    return 0;
}
