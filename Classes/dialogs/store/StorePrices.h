#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/base/Vec2.h"
#include "stage/scene/Node.h"

namespace stage {
class Label;
}

// The store's rows priced by the host: one request per store opening with every row's product, and
// each price the reply gives written on its row. Without an answer, with a non-zero status or for a
// product the reply leaves out, the row keeps the pack's art. Lives in the store's node tree, so a
// reply that comes after the store closed reaches nothing.
class StorePrices : public stage::Node {
  public:
    static constexpr float kFontSize = 40.0f;

    static StorePrices* create();

    // A row to price: its product and where its price goes, in the space of the row's node.
    void addRow(const std::string& sku, stage::Node* row, const stage::Vec2& at);
    // Sends the request; once per store opening.
    void ask();
    // The price shown for the product, or nullptr while its row shows the art.
    stage::Label* getPriceLabel(const std::string& sku) const;

    void onReply(const Json::Value& reply);

  private:
    struct Row {
        std::string sku;
        stage::Node* panel = nullptr;
        stage::Vec2 at;
        stage::Label* label = nullptr;
    };
    StorePrices() : _self(std::make_shared<StorePrices*>(this)) {}
    void _show(Row& row, const std::string& price);

    std::vector<Row> _rows;
    bool _asked = false;
    std::shared_ptr<StorePrices*> _self;  // the reply's way back, gone with this node
};
