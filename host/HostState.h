#pragma once

#include <json/json.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// What the desktop host keeps between runs, in one JSON file: the device id (made once), the sign-in
// states, the cloud save, the best score of each leaderboard and the purchases not yet consumed.
class HostState {
  public:
    explicit HostState(std::string path);

    const std::string& path() const { return _path; }
    // Generated on first use and kept from then on.
    std::string deviceId();

    bool signedIn() const;
    void setSignedIn(bool on);
    bool fbSignedIn() const;
    void setFbSignedIn(bool on);

    // Null until a record has been saved.
    Json::Value cloudRecord() const;
    void setCloudRecord(const Json::Value& record);

    // Keeps the higher of the stored and the given score; false when it was not higher.
    bool submitScore(const std::string& leaderboard, int64_t score);
    // False when nothing was submitted to that board.
    bool bestScore(const std::string& leaderboard, int64_t* score) const;

    // A purchase made: kept, under a new order id, until the game consumes it.
    std::string addPurchase(const std::string& sku);
    // False when no purchase has that order id.
    bool consumePurchase(const std::string& orderId);
    // Order id and product of every purchase not consumed, oldest first.
    std::vector<std::pair<std::string, std::string>> unconsumedPurchases() const;

  private:
    void _load();
    Json::Value _readablePurchases(const Json::Value& purchases) const;
    void _save() const;
    static std::string _newDeviceId();
    static std::string _newOrderId();

    std::string _path;
    mutable std::mutex _mutex;
    Json::Value _root;
};
