/*
 * Gives typed access to a store that holds text alone: booleans go through integers and integers
 * through strings. The database itself belongs to the engine's local-storage module, so opening or
 * closing it here acts on the one that other users of the module share.
 */
#include "data/UserDefaultSQL.h"

#include <brimvale/settings.h>

#include <cstdint>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "utils/Util.h"

UserDefaultSQL* UserDefaultSQL::getInstance() {
    // Made at the first call, which also opens the store, and not deleted here; the store is
    // closed through close().
    static UserDefaultSQL* instance = new UserDefaultSQL();
    return instance;
}

UserDefaultSQL::UserDefaultSQL() {
    open();
}

UserDefaultSQL::~UserDefaultSQL() {
    close();
}

std::string UserDefaultSQL::path() {
    return stage::FileUtils::getInstance().getWritablePath() + "game.db";
}

void UserDefaultSQL::open() {
    if (stage::localStorageIsOpen()) return;
    const std::string file = path();
    stage::log("create database:%s", file.c_str());
    stage::localStorageInit(file, brimvale::settings::kStoreKey);
}

void UserDefaultSQL::close() {
    stage::localStorageFree();
}

std::string UserDefaultSQL::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string value;
    // The default stands in only for a missing item; an empty stored text is returned as it is.
    return stage::localStorageGetItem(key, &value) ? value : defaultValue;
}

void UserDefaultSQL::setStringForKey(const std::string& key, const std::string& value) {
    stage::localStorageSetItem(key, value);
}

bool UserDefaultSQL::setStringsForKeys(const stage::LocalStorageItems& items) {
    return stage::localStorageSetItems(items);
}

int UserDefaultSQL::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string value;
    if (!stage::localStorageGetItem(key, &value)) return defaultValue;
    // Keeps the low 32 bits of a wider stored number, as a plain conversion to int does.
    return static_cast<int>(static_cast<uint32_t>(Util::atollEx(value)));
}

void UserDefaultSQL::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, Util::int2Str(value));
}

bool UserDefaultSQL::getBoolForKey(const std::string& key, bool defaultValue) {
    // Just 1 counts as true: a stored 2 reads as false, whatever the default.
    return getIntegerForKey(key, defaultValue ? 1 : 0) == 1;
}

void UserDefaultSQL::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

bool UserDefaultSQL::isTransferred() {
    // A stored 1 is not enough; the count has to reach 2.
    return getIntegerForKey("transfers", 0) > 1;
}
