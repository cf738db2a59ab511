#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <json/json.h>

#include "bridge/PurchaseMessage.h"
#include "data/LedgerChange.h"

class LedgerChanges;

// What a purchase credits: its product's amount, once under its key (its order id, or the delivery
// when it has none), acknowledged to the host ("consumePurchase") only once the credit is stored.
// Unknown products, failed purchases and credits that would pass a cap credit nothing.
class PurchaseCredits {
  public:
    explicit PurchaseCredits(LedgerChanges& changes);

    void credit(const PurchaseMessage& purchase);
    // A host "buy" message, on the host's thread; see DataCenter::receivePurchase.
    void receive(const Json::Value& params);
    void setPurchaseCallback(std::function<void(std::string)> callback);
    void setOverCapCallback(std::function<void(std::string)> callback);

  private:
    void _fillProducts();
    void _afterPurchase(const PurchaseMessage& purchase, int64_t amount, ChangeStatus status);
    std::string _purchaseKey(const PurchaseMessage& purchase) const;
    void _unknownProduct(const PurchaseMessage& purchase);
    void _reportSale(const std::string& sku, int64_t price);

    LedgerChanges& _changes;
    std::map<std::string, int64_t> _products;
    std::function<void(std::string)> _purchaseCallback;
    std::function<void(std::string)> _overCapCallback;
    std::set<std::string> _unknownLogged;  // unknown products logged this run
};
