#include "data/PurchaseCredits.h"

#include <utility>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "data/LedgerChanges.h"
#include "data/PurchaseGate.h"
#include "data/StoreProducts.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "utils/Util.h"

namespace {

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

PurchaseCredits::PurchaseCredits(LedgerChanges& changes) : _changes(changes) {
    _fillProducts();
}

void PurchaseCredits::_fillProducts() {
    const int64_t coins[] = {33000, 60000, 140000, 450000, 1250000, 4000000};
    const int64_t gems[] = {20, 55, 110, 325, 700, 1500};
    for (int row = 0; row < StoreProducts::kPacks; ++row) {
        _products[StoreProducts::sku(StoreProducts::Coins, row)] = coins[row];
        _products[StoreProducts::sku(StoreProducts::Gems, row)] = gems[row];
    }
    _products[StoreProducts::specialSale()] = 100000;
}

void PurchaseCredits::receive(const Json::Value& params) {
    PurchaseMessage purchase = HostReply::purchase(params);
    PurchaseGate::answered(purchase.sku);
    if (purchase.failed) {
        stage::log("purchase failed (status %s), nothing credited", purchase.status.c_str());
        return;
    }
    stage::MainThreadQueue::getInstance().post([this, purchase] { credit(purchase); });
}

void PurchaseCredits::credit(const PurchaseMessage& purchase) {
    const std::string& sku = purchase.sku;
    stage::log("sku in dc:%s", sku.c_str());
    if (sku.empty()) {
        stage::log("purchase names no product, nothing credited");
        return;
    }
    auto product = _products.find(sku);
    if (product == _products.end()) {
        _unknownProduct(purchase);
        return;
    }
    const int64_t amount = product->second;
    LedgerChange change;
    change.reason = "purchase";
    change.push = true;
    if (contains(sku, "cp") || contains(sku, "ss")) {
        change.chips = amount;
    } else {
        change.gems = amount;
    }
    change.key = _purchaseKey(purchase);
    change.whole = true;
    _changes.apply(
        change, [this, purchase, amount](ChangeStatus status) { _afterPurchase(purchase, amount, status); });
}

// The key a purchase is credited once under: its order id; without one, the delivery itself, so the
// same message delivered twice credits once (the hosts we ship always send an id).
std::string PurchaseCredits::_purchaseKey(const PurchaseMessage& purchase) const {
    if (!purchase.orderId.empty()) return "order:" + purchase.orderId;
    if (purchase.delivery.empty()) return "";
    stage::log("purchase %s carries no order id: keyless, credited once per delivery", purchase.sku.c_str());
    return "keyless:" + purchase.sku + ":" + purchase.delivery;
}

// Credits nothing and is never acknowledged, so the store refunds it; reported as a sale of price 0.
void PurchaseCredits::_unknownProduct(const PurchaseMessage& purchase) {
    if (_unknownLogged.insert(purchase.sku).second)
        stage::log("purchase of unknown product \"%s\": nothing credited, left unacknowledged",
                   purchase.sku.c_str());
    _reportSale(purchase.sku, 0);
}

void PurchaseCredits::_reportSale(const std::string& sku, int64_t price) {
    Json::Value params(Json::objectValue);
    params["money"] = "1.0";
    params["price"] = Util::int2Str(price);
    params["number"] = 1;
    params["item"] = sku;
    Dispather::send(HostMethods::kUmengPay, params, nullptr);
}

void PurchaseCredits::_afterPurchase(const PurchaseMessage& purchase, int64_t amount, ChangeStatus status) {
    if (status == ChangeStatus::Queued) return;
    if (status == ChangeStatus::OverCap) {
        // Left unacknowledged: the store refunds it, and nothing is half credited.
        stage::log("purchase %s not credited: %s would pass the cap", purchase.sku.c_str(),
                   Util::int2Str(amount).c_str());
        if (_overCapCallback) _overCapCallback(purchase.sku);
        return;
    }
    if (status != ChangeStatus::Applied && status != ChangeStatus::Duplicate) {
        // Not acknowledged: the host delivers it again.
        stage::log("purchase %s not credited", purchase.sku.c_str());
        return;
    }
    // Durable now (or long since): the host may forget it.
    if (!purchase.orderId.empty()) Dispather::consumePurchase(purchase.orderId);
    if (status == ChangeStatus::Duplicate) return;
    if (_purchaseCallback) {
        auto callback = _purchaseCallback;
        std::string sku = purchase.sku;
        stage::MainThreadQueue::getInstance().post([callback, sku] { callback(sku); });
    }
    _reportSale(purchase.sku, amount);
}

void PurchaseCredits::setOverCapCallback(std::function<void(std::string)> callback) {
    _overCapCallback = std::move(callback);
}

void PurchaseCredits::setPurchaseCallback(std::function<void(std::string)> callback) {
    _purchaseCallback = std::move(callback);
}
