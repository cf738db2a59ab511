#include "data/PurchaseGate.h"

#include "stage/base/Clock.h"

PurchaseGate& PurchaseGate::_instance() {
    static PurchaseGate gate;
    return gate;
}

bool PurchaseGate::open(const std::string& sku) {
    PurchaseGate& gate = _instance();
    std::lock_guard<std::mutex> lock(gate._mutex);
    const double now = stage::Clock::now();
    auto asked = gate._askedAt.find(sku);
    // A clock set back counts as the wait being over, never as a longer one.
    if (asked != gate._askedAt.end() && now >= asked->second && now - asked->second < kAnswerWait)
        return false;
    gate._askedAt[sku] = now;
    return true;
}

void PurchaseGate::answered(const std::string& sku) {
    PurchaseGate& gate = _instance();
    std::lock_guard<std::mutex> lock(gate._mutex);
    if (sku.empty()) {
        gate._askedAt.clear();
    } else {
        gate._askedAt.erase(sku);
    }
}

void PurchaseGate::clear() {
    answered("");
}
