// The replies that carry money through the data centre's own handlers (the envelope target installs
// callbacks of its own): the first byte chooses the start-up's cloud read, a fresh sign-in's reconcile
// or a host "buy"; the rest is the reply. No reply leaves an amount out of range or a ledger that does
// not add up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MoneyFuzzStore.h"
#include "bridge/HostEnvelope.h"
#include "data/DataCenter.h"
#include "stage/base/MainThreadQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Json::Value reply =
        HostEnvelope::parse(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    DataCenter& dc = moneyfuzz::freshPlayer();
    auto& queue = stage::MainThreadQueue::getInstance();
    switch (data[0] % 3) {
        case 0:
            dc.readEx(reply);
            break;
        case 1:
            dc._read();
            dc.reconcileWithNetwork(reply);
            break;
        default:
            dc._read();
            dc.receivePurchase(reply);
            dc.receivePurchase(reply);  // delivered again
            while (queue.drain() > 0) {
            }
            break;
    }
    moneyfuzz::checkAmounts(dc);
    return 0;
}
