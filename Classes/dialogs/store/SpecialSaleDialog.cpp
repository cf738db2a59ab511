/*
 * Lays out the special sale's offer and wires its two buttons: one just closes the dialog, the
 * other asks the host to sell the sale's product. The reply comes back through _onReply, which
 * records a purchase as a stored flag under the product's id and then closes the dialog;
 * isAnswered reads that same flag. The reply handler holds a bare pointer to the dialog, so onExit
 * has to drop a request that was sent.
 */
#include "dialogs/store/SpecialSaleDialog.h"

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "data/FiniteTimer.h"
#include "data/StoreProducts.h"
#include "dialogs/DialogModal.h"
#include "dialogs/store/SpecialSaleCountdown.h"
#include "stage/base/Create.h"
#include "stage/platform/UserDefault.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

constexpr float kCentreX = 960.0f;
constexpr float kButtonHit = 2.0f;

void addImage(stage::Layer* content, const char* name, float x, float y) {
    stage::Sprite* sprite = Util::create(name, false);
    sprite->setPosition(x, y);
    content->addChild(sprite);
}

}  // namespace

SpecialSaleDialog* SpecialSaleDialog::create() {
    return stage::makeAutoreleased(new SpecialSaleDialog(), &SpecialSaleDialog::init);
}

void SpecialSaleDialog::layout(stage::Layer* content) {
    _allowForegroundAds(false);

    // Added from back to front. The timer's background and the countdown share one position, so
    // the countdown has to come after it to be seen on top.
    addImage(content, "img_dialog_bg.png", kCentreX, kFIXED_HEIGHT / 2);
    addImage(content, "img_speicalsale_context.png", kCentreX, Util::fromTop(690.0f));
    addImage(content, "img_speicalsale_titlebg.png", kCentreX, Util::fromTop(230.0f));
    addImage(content, "img_speicalsale_title.png", kCentreX, Util::fromTop(225.0f));
    addImage(content, "img_speicalsale_timerbg.png", kCentreX, Util::fromTop(380.0f));
    _countdown = SpecialSaleCountdown::create();
    _countdown->setPosition(kCentreX, Util::fromTop(380.0f));
    content->addChild(_countdown);

    _close = Util::cretaeMenuCustom(
        "btn_close.png", [this](stage::Ref* s) { menuClose(s); }, kButtonHit, _modal, false);
    _close->setPosition(1570.0f, Util::fromTop(220.0f));
    content->addChild(_close);
    _buy = Util::cretaeMenuCustom(
        "btn_buynow.png", [this](stage::Ref* s) { menuBuy(s); }, kButtonHit, _modal, false);
    _buy->setPosition(kCentreX, Util::fromTop(1000.0f));
    content->addChild(_buy);
}

void SpecialSaleDialog::menuBuy(stage::Ref*) {
    Util::playEffect("sfx/button");
    Json::Value params(Json::objectValue);
    params["sku"] = StoreProducts::specialSale();
    // Raised before the send, so an exit at any point after the request finds the reply marked as
    // awaited.
    _awaitingReply = true;
    Dispather::send(HostMethods::kBuy, params, [this](const Json::Value& reply) { _onReply(reply); });
}

void SpecialSaleDialog::menuClose(stage::Ref*) {
    Util::playEffect("sfx/button");
    _dimiss();
}

// Both tests are needed: a failed reply can still name the sale's product, and the store's packs
// are bought through the same host method, so a good reply may concern another product.
bool SpecialSaleDialog::isBought(const Json::Value& reply) {
    const PurchaseMessage purchase = HostReply::purchase(reply);
    return !purchase.failed && purchase.sku == StoreProducts::specialSale();
}

bool SpecialSaleDialog::isAnswered() {
    // A missing key reads as false, so the offer counts as open until a purchase has been
    // recorded.
    return stage::UserDefault::getInstance()->getBoolForKey(StoreProducts::specialSale(), false);
}

void SpecialSaleDialog::_onReply(const Json::Value& reply) {
    if (isBought(reply)) {
        // Stored and flushed before the dialog closes, so whoever checks isAnswered after the
        // close already sees the purchase.
        stage::UserDefault* defaults = stage::UserDefault::getInstance();
        defaults->setBoolForKey(StoreProducts::specialSale(), true);
        defaults->flush();
    }
    _dimiss();
}

void SpecialSaleDialog::_forgetReply() {
    // A dialog that asked for nothing leaves the host method's handler alone, since the store
    // sends requests through the same method.
    if (!_awaitingReply) return;
    _awaitingReply = false;
    Dispather::reset(HostMethods::kBuy);
}

void SpecialSaleDialog::onExit() {
    // A reply that comes once the dialog is gone must reach nothing.
    _forgetReply();
    DialogInterface::onExit();
}
