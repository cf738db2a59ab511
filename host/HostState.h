#pragma once

#include <json/json.h>

#include <cstdint>
#include <mutex>
#include <string>

// What the desktop host keeps between runs, in one JSON file: the device id (made once), the sign-in
// states, the cloud save and the best score of each leaderboard.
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

  private:
    void _load();
    void _save() const;
    static std::string _newDeviceId();

    std::string _path;
    mutable std::mutex _mutex;
    Json::Value _root;
};
