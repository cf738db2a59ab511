#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace stage {

// Small typed settings kept in one XML file under the writable path ("UserDefault.xml").
// Values live in memory; flush() writes the whole file aside and renames it over the old one, so a
// crash leaves either the previous or the new file, never half of one. A file that cannot be read is
// renamed aside (never overwritten) and the defaults start empty. Main thread only.
class UserDefault {
  public:
    static constexpr const char* FILE_NAME = "UserDefault.xml";

    static UserDefault* getInstance();

    // Points the defaults at another file (empty: back to the writable path) and reads it.
    static void setFilePath(const std::string& fullPath);
    // Drops what is in memory, unflushed changes included, and reads the file again.
    static void reset();
    std::string getFilePath() const;

    bool getBoolForKey(const std::string& key);
    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key);
    int getIntegerForKey(const std::string& key, int defaultValue);
    int64_t getLargeIntegerForKey(const std::string& key);
    int64_t getLargeIntegerForKey(const std::string& key, int64_t defaultValue);
    float getFloatForKey(const std::string& key);
    float getFloatForKey(const std::string& key, float defaultValue);
    double getDoubleForKey(const std::string& key);
    double getDoubleForKey(const std::string& key, double defaultValue);
    std::string getStringForKey(const std::string& key);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setLargeIntegerForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes every value to the file at once; false (and logged) when it cannot be written.
    bool flush();

  private:
    UserDefault() = default;
    static UserDefault& _instance();
    void _ensureLoaded();
    void _load();
    void _keepAside(const std::string& reason);
    const std::string* _find(const std::string& key);

    std::string _explicitPath;
    std::string _path;
    std::map<std::string, std::string> _values;
    bool _loaded = false;
    bool _writeBlocked = false;  // an unreadable file could not be moved aside: never write over it
};

}  // namespace stage
