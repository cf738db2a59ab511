/*
 * Collects the store's rows, asks the host for their prices in one request and writes each price
 * it gets onto its row. Rows have to be added before ask, which lists the products known at that
 * moment.
 */
#include "dialogs/store/StorePrices.h"

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/labels/Label.h"

namespace {

const char* const kFont = "arial.ttf";
const stage::Color3B kPriceColor(255, 230, 140);

}  // namespace

StorePrices* StorePrices::create() {
    return stage::makeAutoreleased(new StorePrices(), &StorePrices::init);
}

void StorePrices::addRow(const std::string& sku, stage::Node* node, const stage::Vec2& at) {
    Row row;
    row.sku = sku;
    row.panel = node;
    row.at = at;
    _rows.push_back(row);
}

void StorePrices::ask() {
    // With no rows it returns before _asked is set, so a call after rows have been added still
    // sends the request.
    if (_asked || _rows.empty()) return;
    _asked = true;
    Json::Value params(Json::objectValue);
    params["skus"] = Json::Value(Json::arrayValue);
    for (const Row& row : _rows) params["skus"].append(row.sku);
    // The handler captures this weak pointer instead of the node. The node holds the shared one,
    // so lock() gives null once the node is destroyed.
    std::weak_ptr<StorePrices*> self = _self;
    Dispather::send(HostMethods::kProductPrices, params, [self](const Json::Value& reply) {
        if (std::shared_ptr<StorePrices*> alive = self.lock()) (*alive)->onReply(reply);
    });
}

void StorePrices::onReply(const Json::Value& reply) {
    // Indexing by name needs an object, so any other reply is turned into a null value and refused
    // below.
    const Json::Value prices = reply.isObject() ? reply["prices"] : Json::Value();
    if (!HostReply::succeeded(reply) || !prices.isObject()) {
        stage::log("store prices: none from the host, the packs' art stays");
        return;
    }
    for (Row& row : _rows) {
        const Json::Value& price = prices[row.sku];
        // A product missing from the reply reads as null, fails the string test and leaves its row
        // as it was.
        if (price.isString() && !price.asString().empty()) _show(row, price.asString());
    }
}

void StorePrices::_show(Row& row, const std::string& price) {
    // The first price makes the label and keeps it in the row; a later one just changes its text,
    // so labels don't pile up.
    if (!row.label) {
        row.label = stage::Label::createWithTTF(price, kFont, kFontSize);
        row.label->setColor(kPriceColor);
        row.label->setPosition(row.at);
        row.panel->addChild(row.label);
        return;
    }
    row.label->setString(price);
}

stage::Label* StorePrices::getPriceLabel(const std::string& sku) const {
    for (const Row& row : _rows)
        if (row.sku == sku) return row.label;
    return nullptr;
}
