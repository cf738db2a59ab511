#pragma once

#include <string>

#include "stage/storage/LocalStorage.h"

// The game's key-value store: typed accessors over text values in the encrypted "game.db" under the
// writable path. The open database lives in the engine's local-storage module. Main thread only.
class UserDefaultSQL {
  public:
    static UserDefaultSQL* getInstance();
    virtual ~UserDefaultSQL();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    void setStringForKey(const std::string& key, const std::string& value);
    // Writes all pairs in one transaction, so a crash never leaves some of them new and some old.
    bool setStringsForKeys(const stage::LocalStorageItems& items);

    int getIntegerForKey(const std::string& key, int defaultValue);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue);
    void setBoolForKey(const std::string& key, bool value);

    // True once the player record lives here rather than in the engine's key-value defaults.
    bool isTransferred();

    // "game.db" under the current writable path.
    static std::string path();
    // Opens "game.db" under the current writable path when no database is open (also after close()).
    void open();
    void close();

  private:
    UserDefaultSQL();
};
