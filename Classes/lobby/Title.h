#pragma once

#include <functional>
#include <memory>

#include "stage/scene/Layer.h"

namespace stage {
class Ref;
class Sprite;
}  // namespace stage
class BMFontEx;

// The bar across the top of the lobby (mode 1), of a game scene (mode 2) and of the chest-box game
// (mode 3): coins and gems with their buy buttons and the screen's own buttons. It only shows the data
// centre's amounts; taps go to the callbacks the owning scene sets.
class Title : public stage::Layer {
  public:
    using Callback = std::function<void(stage::Ref* sender)>;

    static Title* create(int mode);

    // Shows the data centre's coins and gems, counting up when animate is set.
    void updateData(bool animate);

    void setOptCallback(const Callback& callback);
    void setBuyCoinsCallback(const Callback& callback);
    void setBuyGemsCallback(const Callback& callback);
    void setHomeCallback(const Callback& callback);
    void setBoostCallback(const Callback& callback);
    void setPaytableCallback(const Callback& callback);
    void setKingCallback(const Callback& callback);

    int getMode() const { return _mode; }
    stage::Sprite* getOptButton() const { return _btnOpt; }
    stage::Sprite* getBuyCoinsButton() const { return _btnBuyCoins; }
    stage::Sprite* getBuyGemsButton() const { return _btnBuyGems; }
    stage::Sprite* getHomeButton() const { return _btnHome; }
    stage::Sprite* getBoostButton() const { return _btnBoost; }
    stage::Sprite* getPaytableButton() const { return _btnPaytable; }
    stage::Sprite* getKingButton() const { return _btnKing; }
    stage::Sprite* getBackground() const { return _background; }
    stage::Sprite* getCaption() const { return _caption; }
    stage::Sprite* getCoinsPanel() const { return _coinsBg; }
    stage::Sprite* getGemsPanel() const { return _gemsBg; }
    BMFontEx* getCoinsLabel() const { return _coins; }
    BMFontEx* getGemsLabel() const { return _gems; }
    // Reaches the bar only while it lives (for replies and rewards that may come later).
    std::weak_ptr<Title*> handle() const { return _self; }

  protected:
    explicit Title(int mode) : _mode(mode) {}
    bool init() override;

  private:
    stage::Sprite* _addFrame(const char* frame, float x, float fromTop);
    void _buildBar();
    void _buildCounters();
    void _applyMode();
    void _registerPurchase();
    void _onPurchase(const std::string& sku);

    stage::Sprite* _btnOpt = nullptr;
    stage::Sprite* _btnBuyCoins = nullptr;
    stage::Sprite* _btnBuyGems = nullptr;
    stage::Sprite* _btnHome = nullptr;
    stage::Sprite* _btnBoost = nullptr;
    stage::Sprite* _btnPaytable = nullptr;
    stage::Sprite* _btnKing = nullptr;
    stage::Sprite* _background = nullptr;
    stage::Sprite* _caption = nullptr;
    stage::Sprite* _coinsBg = nullptr;
    stage::Sprite* _gemsBg = nullptr;
    int _mode;
    BMFontEx* _coins = nullptr;
    BMFontEx* _gems = nullptr;
    // The data centre outlives every bar; its purchase callback holds a weak reference to this, so it
    // reaches the bar only while the bar lives.
    std::shared_ptr<Title*> _self;
};
