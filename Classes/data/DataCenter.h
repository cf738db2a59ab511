#pragma once

#include <json/json.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridge/PurchaseMessage.h"
#include "data/FreeSpinSeries.h"
#include "data/LedgerChange.h"
#include "data/LedgerEntry.h"
#include "data/PendingBonus.h"
#include "data/PendingSpin.h"
#include "data/SpinAwards.h"
#include "stage/storage/LocalStorage.h"

namespace stage {
class UserDefault;
}
class UserDefaultSQL;

// The one owner of the player's economy (chips, gems, experience) and of the fixed tables that turn
// experience into a level, a level into bets, a bet into experience per symbol and a level into
// level-up rewards. Persists the record locally and in the host's cloud save. Main thread only; the
// host's "buy" notification is moved to the main thread before it credits anything.
//
// Every change of chips, gems or experience is one store transaction: the new amounts and a ledger
// entry with its reason (and what it bought in the key-value defaults). Changes that arrive before the
// player record is loaded wait and are applied, in order, right after the load.
class DataCenter {
  public:
    static DataCenter* sharedCenter();

    // The one door for amounts; see LedgerChange. Nothing changes unless it returns Applied.
    ChangeStatus applyChange(const LedgerChange& change);
    // The same, with rows of the store that belong with the change (key, text) written in its
    // transaction, e.g. the war road's record with the reward of its defeated enemy. A row on the
    // player record's own keys makes the change Invalid.
    ChangeStatus applyChange(const LedgerChange& change, const stage::LocalStorageItems& storeRows);

    // A settled spin. chargeSpin takes the stake (chips - bet per line x lines, gems - booster,
    // experience + bet per line; a free spin only the experience) and keeps the spin as pending, in one
    // transaction; false when refused (not enough chips or gems, a spin still pending, no record
    // loaded, a bad record) or the store failed, and then nothing changed. settleSpin pays payout x
    // booster (1 when none), the experience bonus and the level-up reward, clears the record and
    // pushes the cloud copy. A spin left pending by an earlier run is paid at the load, unless a newer
    // cloud record replaces the local one (which then drops it, see readEx).
    // The charge's transaction also keeps what the spin awards (a new free-spin series, a pending bonus)
    // and lowers the stored series' count for a free spin, so a kill after the charge loses no feature
    // and mints no free spin.
    bool chargeSpin(const PendingSpin& spin, const SpinAwards& awards = {});
    bool settleSpin();
    const PendingSpin* pendingSpin() const { return _pending ? &*_pending : nullptr; }
    // The ledger's number of this run's latest spin charge, 0 before the first: it names the spin for
    // what is paid once per spin (its double-up).
    int64_t lastChargeSeq() const { return _chargeSeq; }
    // What the load paid for a spin an earlier run left unpaid, handed out once (the machine or lobby
    // that opens next tells the player); nullopt when none was paid or it was handed out already.
    std::optional<int64_t> takeRecoveredPay();

    // What a spin leaves for the machine's next entry, kept in the store until cleared.
    void saveFreeSpinSeries(const FreeSpinSeries& series);
    void clearFreeSpinSeries();
    std::optional<FreeSpinSeries> freeSpinSeries() const;
    void savePendingBonus(const PendingBonus& bonus);
    void clearPendingBonus();
    std::optional<PendingBonus> pendingBonus() const;
    // A pick of the bonus game: its prize (ledger "bonus") and the pending bonus as the pick leaves it
    // (none: the game is used up) in one transaction, so that a resumed game pays no pick twice.
    // Failed, with nothing changed, while the player record is not loaded.
    ChangeStatus payBonusPick(int64_t prize, const std::optional<PendingBonus>& left);

    // True once _read or readEx has loaded the player record.
    bool isLoaded() const { return _loaded; }

    // After the store could not be opened or had to be set aside, the record is not the player's:
    // nothing goes to the cloud until the start-up's cloud read has answered (readEx), and nothing for
    // the rest of the run once that read timed out.
    bool cloudPushesHeld() const { return _cloudHeld; }
    void cloudReadTimedOut();

    // Amounts. Each change is stored at once; add and the saving subtractions also push the cloud copy.
    // The subtractions refuse to go below zero.
    int64_t getChips() const { return _chips; }
    int64_t getGems() const { return _gems; }
    int64_t getXp() const { return _xp; }
    void addXp(int64_t amount, bool save, const char* reason = "spin");
    void addChips(int64_t amount, const char* reason = "gift");
    bool subChips(int64_t amount, bool save, const char* reason = "spin");
    void addGems(int64_t amount, const char* reason = "gift");
    bool subGems(int64_t amount, bool save, const char* reason = "booster");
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
    // The start-up's cloud read: the cloud record replaces a local one only when its "ots" is higher.
    // A spin an earlier run left unpaid is then dropped with the local record (the cloud copy never
    // saw its charge), in the same write, and named in the ledger's "cloud" entry.
    void readEx(Json::Value reply);
    void submitScore(int which);
    // At a fresh sign-in: loads the cloud reply only when it was saved with more experience ("ots")
    // than the local record last sent. True when the cloud record was loaded; the caller then
    // refreshes the shown amounts and tells the player "Sync success!".
    bool reconcileWithNetwork(const Json::Value& reply);

    // Purchases. A purchase with an order id is credited once; the host is told "consumePurchase"
    // after the credit is stored. Unknown products and failed purchases credit nothing.
    void purchaseSuccess(std::string sku);
    void creditPurchase(const PurchaseMessage& purchase);
    // A host "buy" message, on the host's thread: a failed one is logged and dropped, any other is
    // credited on the main thread.
    void receivePurchase(const Json::Value& params);
    void setPurchaseCallback(std::function<void(std::string)> callback);
    // Told (with the product) of a purchase left uncredited because all of it would not fit under the
    // caps; the screen tells the player.
    void setOverCapCallback(std::function<void(std::string)> callback);

    // Constructs a data centre over the current store; sharedCenter() holds the one the game uses.
    DataCenter();

  private:
    struct Totals {
        int64_t chips = 0;
        int64_t gems = 0;
        int64_t exp = 0;
    };
    using Defaults = std::vector<std::pair<std::string, std::string>>;
    using After = std::function<void(ChangeStatus)>;
    struct Waiting {
        LedgerChange change;
        After after;
        stage::LocalStorageItems rows;
    };

    ChangeStatus _applyOrQueue(const LedgerChange& change, After after,
                               const stage::LocalStorageItems& rows = {});
    ChangeStatus _apply(const LedgerChange& change, const stage::LocalStorageItems& rows = {},
                        const std::function<bool()>& alsoWrite = nullptr);
    bool _valid(const LedgerChange& change, const stage::LocalStorageItems& rows) const;
    bool _commit(std::vector<LedgerEntry>* entries, const Totals& after, const std::string& key,
                 const Defaults& defaults, const stage::LocalStorageItems& items,
                 const std::function<bool()>& alsoWrite, bool recordInStore);
    bool _commit(std::vector<LedgerEntry>* entries, const Totals& after,
                 const std::function<bool()>& alsoWrite);
    void _saved(bool push);
    void _pushCloud();
    bool _replaceRecord(const char* reason, const Totals& record, const stage::LocalStorageItems& items,
                        bool recordInStore, const std::string& ref = "",
                        const std::function<bool()>& alsoWrite = nullptr);
    bool _pay(const PendingSpin& spin, bool recovery, int64_t* paid);
    bool _writeCharge(const PendingSpin& spin, const SpinAwards& awards) const;
    ChangeStatus _changeOne(const char* reason, int64_t chips, int64_t gems, int64_t exp, bool push);
    void _finishLoad();
    void _recoverSpin();
    void _restoreBought();
    void _writeBought(const Defaults& defaults);
    void _drainQueue();
    void _afterPurchase(const PurchaseMessage& purchase, int64_t amount, ChangeStatus status);
    std::string _purchaseKey(const PurchaseMessage& purchase) const;
    void _unknownProduct(const PurchaseMessage& purchase);
    void _reportSale(const std::string& sku, int64_t price);
    Totals _totals() const { return {_chips, _gems, _xp}; }
    stage::LocalStorageItems _recordItems(const Totals& totals) const;

    void _advanceTransfers();
    void _registerBuy();
    void _fillProducts();
    void _fillLevels();
    void _fillBets();
    bool _recordNeedsCopy();
    bool _copyRecordFromDefaults();
    struct CloudRecord {
        Totals totals;
        std::string chips, gems, exp, nbss;  // as the reply gives them
    };
    bool _cloudRecord(const Json::Value& reply, CloudRecord* out) const;
    bool _readNetwork(const Json::Value& reply);
    void _loadCloud(const CloudRecord& record);
    bool _hasLocalRecord();
    bool _cloudIsNewer(const Json::Value& reply);
    void _cloudAnswered();
    bool _setAsideUnanswered() const;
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
    std::function<void(std::string)> _overCapCallback;
    std::set<std::string> _unknownLogged;  // unknown products logged this run
    bool _signedIn = false;
    bool _loaded = false;
    bool _cloudHeld = false;
    bool _cloudTimedOut = false;
    std::optional<PendingSpin> _pending;
    int64_t _chargeSeq = 0;
    std::optional<int64_t> _recoveredPay;
    std::deque<Waiting> _waiting;
    stage::UserDefault* _defaults = nullptr;
    UserDefaultSQL* _store = nullptr;
};
