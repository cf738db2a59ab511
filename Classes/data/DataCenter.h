#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace stage {
class UserDefault;
}
class UserDefaultSQL;

// The one owner of the player's economy (chips, gems, experience) and of the fixed tables that turn
// experience into a level, a level into bets, a bet into experience per symbol and a level into
// level-up rewards. Persists the record locally and in the host's cloud save. Main thread only; the
// host's "buy" notification is moved to the main thread before it credits anything.
class DataCenter {
  public:
    static DataCenter* sharedCenter();

    // Amounts. The add operations always save; the subtractions refuse to go below zero.
    int64_t getChips() const { return _chips; }
    int64_t getGems() const { return _gems; }
    int64_t getXp() const { return _xp; }
    void addXp(int64_t amount, bool save);
    void addChips(int64_t amount);
    bool subChips(int64_t amount, bool save);
    void addGems(int64_t amount);
    bool subGems(int64_t amount, bool save);
    int64_t getDaliyBonusTime() const { return _dailyBonusTime; }
    void setDaliyBonusTime(int64_t t);

    // Levels and bets.
    int64_t getXp(int level);
    int getLevel();
    float getLevelProgress();
    int64_t getBet(int index) const;
    int getBetIndex(int64_t bet) const;
    int getMaxBetIndex(int level) const;
    int64_t getExpBonus(int64_t bet);
    void setExpBonus(int64_t bet);
    int64_t getCurrentExpBonus() const { return _currentExpBonus; }
    int64_t getBonusByBet(int64_t bet) const;

    // Level-up rewards.
    int64_t getDailyBonus(int level) const;
    int64_t getLevelupFreeBonus(int level) const;
    int64_t getLevelupMaxbet(int level) const;
    int64_t getLevelupMoneyRain(int level) const;
    int getLevelupType(int level) const;

    // Flags in the engine's key-value defaults.
    bool hasPurchased();
    bool hasFBConnected();
    void setFBConnect(bool on);
    bool hasFBInvited();
    void setFBInvite(bool on);
    bool hasTwitte();
    void setTwitted(bool on);
    bool hasEmailShare();
    void setEmailShare(bool on);

    bool isSignedIn() const { return _signedIn; }
    void setSignedIn(bool signedIn) { _signedIn = signedIn; }

    // Persistence and cloud.
    void _save();
    void awsSaveUserdata();
    void _read();
    void readEx(Json::Value reply);
    void submitScore(int which);
    // At a fresh sign-in: loads the cloud reply only when it was saved with more experience ("ots")
    // than the local record last sent. True when the cloud record was loaded; the caller then
    // refreshes the shown amounts and tells the player "Sync success!".
    bool reconcileWithNetwork(const Json::Value& reply);

    // Purchases.
    void purchaseSuccess(std::string sku);
    void setPurchaseCallback(std::function<void(std::string)> callback);

    // Constructs a data centre over the current store; sharedCenter() holds the one the game uses.
    DataCenter();

  private:
    void _advanceTransfers();
    void _registerBuy();
    void _fillProducts();
    void _fillLevels();
    void _fillBets();
    bool _recordNeedsCopy();
    bool _copyRecordFromDefaults();
    bool _readNetwork(const Json::Value& reply);
    std::string _recordText(bool fromStore, const char* key);

    std::map<int, int64_t> _levels;
    std::vector<int64_t> _bets;
    std::map<int64_t, int64_t> _expBonus;
    std::map<std::string, int64_t> _products;
    int64_t _chips = 0;
    int64_t _gems = 0;
    int64_t _xp = 0;
    int64_t _dailyBonusTime = 0;
    int64_t _currentExpBonus = 0;
    std::function<void(std::string)> _purchaseCallback;
    bool _signedIn = false;
    stage::UserDefault* _defaults = nullptr;
    UserDefaultSQL* _store = nullptr;
};
