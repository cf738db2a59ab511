#pragma once

#include <string>

#include <json/json.h>

#include "data/LedgerCommit.h"

namespace stage {
class UserDefault;
}
class LedgerChanges;
class SettledSpins;
class UserDefaultSQL;

// Where the player record comes from at start-up and where it goes: the local record, a new player's,
// or the cloud copy when it is newer (it replaces the local record as a whole, with a spin the local
// record left unpaid); and the cloud copy sent after a save, held while the local store is not the
// player's.
class CloudRecord {
  public:
    CloudRecord(LedgerCommit& record, LedgerChanges& changes, SettledSpins& spins,
                stage::UserDefault* defaults, UserDefaultSQL* store);

    // Holds the cloud pushes when the store could not be opened or was set aside.
    void holdWhenNotThePlayers();
    bool held() const { return _held; }
    void readTimedOut();
    // Sends the cloud copy, unless held.
    void push();
    // See DataCenter::_read, readEx and reconcileWithNetwork.
    void read();
    void readEx(const Json::Value& reply);
    bool reconcile(const Json::Value& reply);

  private:
    struct Copy {
        LedgerCommit::Totals totals;
        std::string chips, gems, exp, nbss;  // as the reply gives them
    };
    bool _copy(const Json::Value& reply, Copy* out) const;
    bool _readNetwork(const Json::Value& reply);
    void _loadCloud(const Copy& copy);
    void _finishLoad();
    bool _hasLocalRecord();
    bool _cloudIsNewer(const Json::Value& reply);
    void _answered();
    bool _setAsideUnanswered() const;
    std::string _recordText(bool fromStore, const char* key);
    bool _recordNeedsCopy();
    bool _copyRecordFromDefaults();

    LedgerCommit& _record;
    LedgerChanges& _changes;
    SettledSpins& _spins;
    stage::UserDefault* _defaults;
    UserDefaultSQL* _store;
    bool _held = false;
    bool _timedOut = false;
};
