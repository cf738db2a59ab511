/*
 * Picks the package address in falling order: the stored default, the build's own server, then a
 * local folder written as a file URL.
 */
#include "download/PackageServer.h"

#include "brimvale/settings.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"

std::string PackageServer::address() {
    std::string server = stage::UserDefault::getInstance()->getStringForKey(kServerKey, "");
    if (!server.empty()) return server;
    if (!allowsFileUrls()) return brimvale::settings::kPackageServer;
    std::string root = stage::FileUtils::getInstance().getDefaultResourceRootPath();
    if (!root.empty() && root.back() != '/') root += '/';
    return "file://" + root + "packages/";
}

bool PackageServer::allowsFileUrls() {
    return brimvale::settings::kPackageServer[0] == '\0';
}
