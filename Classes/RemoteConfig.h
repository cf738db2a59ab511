#pragma once

#include <json/json.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UserInfo.h"

// The remote configuration file read without trusting its shape: every member is taken only with the
// type it must have; a wrong one is logged and skipped, as if absent.
class RemoteConfig {
  public:
    static constexpr const char* kFileName = "com.tenmoor.quillfen";
    // The settings stored as integers, as given.
    static const std::vector<std::string>& integerKeys();
    static constexpr const char* kPackageServerKey = "httpsrv";

    // False (logged) when the text is not a JSON object. allowFileServer: a "file://" package server
    // is accepted too (the generated pack's own file), else only "https://" addresses are.
    static bool parse(const std::string& text, const std::string& uid, bool allowFileServer,
                      RemoteConfig* out);
    static bool isAcceptedServer(const std::string& address, bool allowFileServer);

    // The integer settings present with an integer value, in file order of integerKeys().
    std::vector<std::pair<std::string, int>> integers;
    std::optional<std::string> packageServer;
    int version = 0;  // absent or unusable: 0
    bool hasEntry = false;
    UserInfo refund;  // each amount checked; one out of range counts as 0

  private:
    void _readSettings(const Json::Value& root, bool allowFileServer);
    void _readVersion(const Json::Value& root);
    void _readEntry(const Json::Value& root, const std::string& uid);
};
