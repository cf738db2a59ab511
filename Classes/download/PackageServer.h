#pragma once

#include <string>

// Where packages come from: the "httpsrv" default written by the remote configuration, else the
// build's package server, else (a build that names none) the generated pack's packages folder.
class PackageServer {
  public:
    static constexpr const char* kServerKey = "httpsrv";

    static std::string address();
    // Only a build without a package server of its own fetches from file URLs.
    static bool allowsFileUrls();
};
