/*
 * Builds the bar across the top of the screen, with its buttons and its coin and gem counters, and
 * adapts it to the mode given at creation. Every button is built in every mode, and _applyMode()
 * then hides or moves what the mode does not want. The counters hold no balance of their own:
 * updateData() reads it from DataCenter. Purchases reach the title through a callback registered
 * there, which does nothing once the title is gone.
 */
#include "lobby/Title.h"

#include "data/DataCenter.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/platform/MessageBox.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

const float kSmallHit = 1.2f;
const float kBuyHit = 1.5f;

void makeButton(stage::Sprite* sprite, const Title::Callback& callback, float hitScale) {
    Util::cretaeMenuCustom(sprite, callback, hitScale, nullptr, true, true);
}

}  // namespace

Title* Title::create(int mode) {
    return stage::makeAutoreleased(new Title(mode), &Title::init);
}

bool Title::init() {
    if (!stage::Layer::init()) return false;
    // The order of these steps matters. The sheet supplies the frames of the bar, the mode shifts
    // counters that must already exist, and the purchase callback is registered last, when the
    // title can already refresh itself.
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("title1.plist");
    _buildBar();
    _buildCounters();
    _applyMode();
    updateData(false);
    _registerPurchase();
    return true;
}

// d is the distance from the top of the screen, converted by Util::fromTop().
stage::Sprite* Title::_addFrame(const char* frame, float x, float d) {
    stage::Sprite* sprite = Util::create(frame, true);
    sprite->setPosition(x, Util::fromTop(d));
    addChild(sprite);
    return sprite;
}

void Title::_buildBar() {
    _background = Util::create("img_title_bg.png", false);
    _background->setPosition(960, Util::fromTop(38));
    // Only the background is stretched to the screen's width; the caption keeps its proportions.
    _background->setScaleX(Util::scaleX());
    addChild(_background);
    _caption = Util::create("img_title.png", false);
    _caption->setPosition(961.5f, Util::fromTop(72.5f));
    addChild(_caption);

    // Made whatever the mode, so the callback setters below find a button even where it is hidden.
    _btnOpt = _addFrame("btn_opt.png", 1811, 38);
    _coinsBg = _addFrame("img_coins_bg.png", 336.5f, 38.5f);
    _gemsBg = _addFrame("img_gems_bg.png", 1474.5f, 38.5f);
    _btnBuyCoins = _addFrame("btn_buy.png", 608, 38.5f);
    _btnBuyGems = _addFrame("btn_buy.png", 1680, 38.5f);
    _btnHome = _addFrame("btn_home.png", 101, 38);
    _btnBoost = _addFrame("btn_boost.png", 1298.5f, 40);
    _btnPaytable = _addFrame("btn_playtable.png", 1575, 38);
    _btnKing = _addFrame("btn_king.png", 64.5f, 39);
    // Only mode 1 shows it, in the corner where the home button would be.
    _btnKing->setVisible(false);
}

void Title::_buildCounters() {
    _coins = BMFontEx::create(0, "fnt-coins.fnt", false);
    _coins->setPosition(352, Util::fromTop(37.5f));
    addChild(_coins);
    _gems = BMFontEx::create(0, "fnt-coins.fnt", false);
    _gems->setPosition(1486, Util::fromTop(37.5f));
    addChild(_gems);
}

void Title::_applyMode() {
    switch (_mode) {
        case 1:
            _btnHome->setVisible(false);
            _btnBoost->setVisible(false);
            _btnPaytable->setVisible(false);
            _btnKing->setVisible(true);
            break;
        case 2: {
            _caption->setVisible(false);
            _btnBuyGems->setVisible(false);
            // The counters keep their place on their panels.
            const float coinsShift = 471 - _coinsBg->getPositionX();
            // The shift was measured before this move; measured afterwards it would be zero. Here
            // it is 471 - 336.5 = 134.5, which takes the coin counter from 352 to 486.5. The gems
            // go the other way by 453, from 1486 to 1033.
            _coinsBg->setPositionX(471);
            _coins->setPositionX(_coins->getPositionX() + coinsShift);
            const float gemsShift = 1021.5f - _gemsBg->getPositionX();
            _gemsBg->setPositionX(1021.5f);
            _gems->setPositionX(_gems->getPositionX() + gemsShift);
            _btnBuyCoins->setPositionX(739);
            break;
        }
        case 3:
            _btnBoost->setVisible(false);
            _btnPaytable->setVisible(false);
            _btnOpt->setVisible(false);
            // Home takes the place of the hidden options button, from x 101 at the left to 1811 at
            // the right.
            _btnHome->setPosition(_btnOpt->getPosition());
            break;
        // Other modes keep the full bar, without the king button.
        default:
            break;
    }
}

// init() passes false so that a new title shows its balances without counting up to them.
void Title::updateData(bool animate) {
    DataCenter* centre = DataCenter::sharedCenter();
    _coins->update2Value(centre->getChips(), animate);
    _gems->update2Value(centre->getGems(), animate);
}

void Title::_registerPurchase() {
    // Only the title holds this shared pointer, and it wraps the address without owning the title.
    // When the title is destroyed the pointer goes with it, so lock() in the callback gives null
    // instead of a dangling address.
    _self = std::make_shared<Title*>(this);
    std::weak_ptr<Title*> self = _self;
    DataCenter::sharedCenter()->setPurchaseCallback([self](std::string sku) {
        std::shared_ptr<Title*> alive = self.lock();
        if (alive) (*alive)->_onPurchase(sku);
    });
    // Told whether or not a title is alive: the player paid for it.
    DataCenter::sharedCenter()->setOverCapCallback([](std::string) {
        stage::MessageBox::show(
            "This purchase would take you past the most an account can hold, so it was not "
            "credited.\nThe store will refund it.",
            kAPP_NAME);
    });
}

void Title::_onPurchase(const std::string& sku) {
    Util::playEffect("buy");
    stage::log("purchase iap:%s", sku.c_str());
    // The sku is only logged. The counters run to the balances DataCenter holds now, so the
    // purchase has to be credited before this is called.
    updateData(true);
}

void Title::setOptCallback(const Callback& callback) {
    makeButton(_btnOpt, callback, kSmallHit);
}
void Title::setBuyCoinsCallback(const Callback& callback) {
    makeButton(_btnBuyCoins, callback, kBuyHit);
}
void Title::setBuyGemsCallback(const Callback& callback) {
    makeButton(_btnBuyGems, callback, kBuyHit);
}
void Title::setHomeCallback(const Callback& callback) {
    makeButton(_btnHome, callback, kSmallHit);
}
void Title::setBoostCallback(const Callback& callback) {
    makeButton(_btnBoost, callback, kSmallHit);
}
void Title::setPaytableCallback(const Callback& callback) {
    makeButton(_btnPaytable, callback, kSmallHit);
}
void Title::setKingCallback(const Callback& callback) {
    makeButton(_btnKing, callback, kSmallHit);
}
