#pragma once

#include <initializer_list>

#include <json/json.h>

#include <cstdint>
#include <memory>

#include "korvel/wwResultConf.h"
#include "stage/scene/Layer.h"

namespace stage {
class Layer;
class MenuItemSprite;
class Node;
class ParallaxNode;
class Ref;
class Sprite;
}  // namespace stage
class FiniteTimer;
class SlotMachineRollDown1Row;
class Title;
struct MiniPrize;

// What both lobby worlds share: the title bar, the bottom panel with the level badge, the hourly mini
// machine and its countdown, the video, leaderboard, invitation and more-apps buttons, the special
// sale tip, and the host hooks of the lobby. The worlds run this set-up first, then add their
// scrolling selectors.
class Lobby : public stage::Layer {
  public:
    static constexpr int kTopZ = 10;
    static constexpr int kDialogZ = 11;
    static constexpr int kQuitTag = 100;
    static constexpr int64_t kInviteCoins = 10000;
    static constexpr int kBurstPieces = 30;
    static constexpr const char* kBurstCoin = "burst coin";
    static constexpr const char* kBurstGem = "burst gem";
    static constexpr float kRollSoundDelay = 0.5f;
    static constexpr float kCollectDelay = 1.0f;
    static constexpr const char* kSpinTimerKey = "sbt";
    static constexpr const char* kInviteKey = "fbInvite";
    static constexpr const char* kInviteLink = "https://fb.me/brimvale";

    static Lobby* create();

    void menuVideo(stage::Ref* sender);
    void menuLeaderboard(stage::Ref* sender);
    void menuFacebook(stage::Ref* sender);
    void menuMoreApps(stage::Ref* sender);
    void menuSpin(stage::Ref* sender);
    void menuSpeedup(stage::Ref* sender);
    void menuPaytable(stage::Ref* sender);

    virtual void onSpinOver(const korvel::wwResultConf& conf);
    void onSharedSuccess();
    void onLoginCallback(const Json::Value& reply);
    void _sbFly(int64_t coins, int64_t gems, float& duration);
    void prepareSM();

    void onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) override;

    int getLobbyNumber() const { return _lobby; }
    Title* getTitle() const { return _title; }
    FiniteTimer* getTimer() const { return _timer; }
    SlotMachineRollDown1Row* getMiniMachine() const { return _mini; }
    stage::MenuItemSprite* getSpinButton() const { return _btnSpin; }
    stage::MenuItemSprite* getSpeedupButton() const { return _btnSpeedup; }
    stage::MenuItemSprite* getFacebookButton() const { return _btnFacebook; }
    stage::MenuItemSprite* getVideoButton() const { return _btnVideo; }
    stage::MenuItemSprite* getLeaderboardButton() const { return _btnLeaderboard; }
    stage::MenuItemSprite* getMoreAppsButton() const { return _btnMoreApps; }
    stage::MenuItemSprite* getPaytableButton() const { return _btnPaytable; }
    stage::Layer* getPanel() const { return _panel; }
    stage::Node* getChestPlace() const { return _chestPlace; }
    stage::Node* getSpecialSaleTip() const { return _saleTip; }
    // The prize of the spin running now (paid at the tap).
    const MiniPrize& getMiniPrize() const;

  protected:
    Lobby();
    ~Lobby() override;
    bool init() override;

    // Replies and scheduled work reach the lobby through this handle only while it lives.
    std::weak_ptr<Lobby*> handle() const { return _self; }
    // Adds a dialog over the lobby after the button sound.
    void _keepWithCards(std::initializer_list<stage::Node*> nodes);
    void _addDialog(stage::Node* dialog);
    // The world's four background pictures prefix + "1.jpg" ... "4.jpg" side by side in the parallax
    // node, moving at factor.
    static void _addBackgrounds(stage::ParallaxNode* node, float factor, const std::string& prefix);

    int _lobby = 0;

  private:
    void _addTitle();
    void _addPanel();
    stage::MenuItemSprite* _addButton(stage::Node* menu, const char* image,
                                      void (Lobby::*handler)(stage::Ref*), float x, float fromTop);
    void _addVideoTips();
    void _addMoreAppsTip();
    void _addTimer();
    void _sendHostMessages();
    void _onTimerFinished();
    void _onInvited(const Json::Value& reply);
    void _readCloud();
    void _flyPiece(int i, bool gem, float& duration);

    SlotMachineRollDown1Row* _mini = nullptr;  // child of the panel
    Title* _title = nullptr;                   // child
    FiniteTimer* _timer = nullptr;             // child of the panel
    stage::MenuItemSprite* _btnSpin = nullptr;
    stage::MenuItemSprite* _btnFacebook = nullptr;
    stage::MenuItemSprite* _btnSpeedup = nullptr;
    stage::MenuItemSprite* _btnVideo = nullptr;
    stage::MenuItemSprite* _btnLeaderboard = nullptr;
    stage::MenuItemSprite* _btnMoreApps = nullptr;
    stage::MenuItemSprite* _btnPaytable = nullptr;
    stage::Layer* _panel = nullptr;      // child
    stage::Node* _chestPlace = nullptr;  // child of the panel; the chest box goes here
    stage::Node* _saleTip = nullptr;     // child, when the store area provides one
    std::unique_ptr<MiniPrize> _prize;
    bool _prizePaid = false;
    std::shared_ptr<Lobby*> _self;
};
