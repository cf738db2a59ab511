#include "stage/platform/UserDefault.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace stage {
namespace {

constexpr const char* ROOT_NAME = "userDefaultRoot";
constexpr const char* ENTRY_NAME = "entry";
constexpr const char* KEY_ATTRIBUTE = "key";
constexpr const char* VALUE_ATTRIBUTE = "value";
// XML cannot carry a NUL character; texts that hold one are written as hex under this suffix.
constexpr const char* HEX_SUFFIX = "-hex";

std::string toHex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    for (unsigned char c : text) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool fromHex(const std::string& hex, std::string* text) {
    if (hex.size() % 2 != 0) return false;
    text->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        text->push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

void writeText(pugi::xml_node entry, const std::string& name, const std::string& text) {
    if (text.find('\0') == std::string::npos)
        entry.append_attribute(name.c_str()).set_value(text.c_str(), text.size());
    else
        entry.append_attribute((name + HEX_SUFFIX).c_str()).set_value(toHex(text).c_str());
}

bool readText(pugi::xml_node entry, const std::string& name, std::string* text) {
    if (pugi::xml_attribute plain = entry.attribute(name.c_str())) {
        *text = plain.value();
        return true;
    }
    pugi::xml_attribute hex = entry.attribute((name + HEX_SUFFIX).c_str());
    return hex && fromHex(hex.value(), text);
}

// Whole-text parses: a stored text of the wrong type reads as the caller's default.
template <typename Number>
bool parseNumber(const std::string& text, Number* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && !text.empty();
}

template <typename Number>
std::string formatNumber(Number value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// A name next to path that does not exist yet: path.corrupt-<time>, then -2, -3...
std::string freeAsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + timestamp();
    std::string candidate = base;
    std::error_code ec;
    for (int counter = 2; fs::exists(candidate, ec) || ec; ++counter)
        candidate = base + "-" + std::to_string(counter);
    return candidate;
}

}  // namespace

UserDefault& UserDefault::_instance() {
    static UserDefault instance;
    return instance;
}

UserDefault* UserDefault::getInstance() {
    UserDefault& self = _instance();
    self._ensureLoaded();
    return &self;
}

void UserDefault::setFilePath(const std::string& fullPath) {
    _instance()._explicitPath = fullPath;
    reset();
}

void UserDefault::reset() {
    _instance()._loaded = false;
    getInstance();
}

std::string UserDefault::getFilePath() const {
    return _path;
}

void UserDefault::_ensureLoaded() {
    if (_loaded) return;
    _loaded = true;
    _path = _explicitPath.empty() ? FileUtils::getInstance().getWritablePath() + FILE_NAME : _explicitPath;
    _values.clear();
    _writeBlocked = false;
    _load();
}

void UserDefault::_load() {
    std::error_code ec;
    if (!fs::exists(_path, ec)) return;
    std::string contents;
    if (!FileUtils::getInstance().getContents(_path, &contents)) {
        _keepAside("cannot be opened");
        return;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed =
        document.load_buffer(contents.data(), contents.size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node root = document.child(ROOT_NAME);
    if (!parsed || !root) {
        _keepAside(parsed ? "no settings root" : parsed.description());
        return;
    }
    std::map<std::string, std::string> values;
    for (pugi::xml_node entry : root.children(ENTRY_NAME)) {
        std::string key, value;
        if (!readText(entry, KEY_ATTRIBUTE, &key) || !readText(entry, VALUE_ATTRIBUTE, &value)) {
            _keepAside("malformed entry");
            return;
        }
        values[key] = value;
    }
    _values = std::move(values);
}

void UserDefault::_keepAside(const std::string& reason) {
    std::string aside = freeAsideName(_path);
    if (FileUtils::getInstance().renameFile(_path, aside)) {
        log("userdefault: %s is unreadable (%s), kept as %s; starting empty", _path.c_str(), reason.c_str(),
            aside.c_str());
        return;
    }
    _writeBlocked = true;
    log("userdefault: %s is unreadable (%s) and cannot be moved aside; starting empty, not saving",
        _path.c_str(), reason.c_str());
}

const std::string* UserDefault::_find(const std::string& key) {
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const std::string& key) {
    return getBoolForKey(key, false);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = _find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key) {
    return getIntegerForKey(key, 0);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = _find(key);
    int value = 0;
    return text && parseNumber(*text, &value) ? value : defaultValue;
}

int64_t UserDefault::getLargeIntegerForKey(const std::string& key) {
    return getLargeIntegerForKey(key, 0);
}

int64_t UserDefault::getLargeIntegerForKey(const std::string& key, int64_t defaultValue) {
    const std::string* text = _find(key);
    int64_t value = 0;
    return text && parseNumber(*text, &value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key) {
    return getFloatForKey(key, 0.0f);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* text = _find(key);
    float value = 0;
    return text && parseNumber(*text, &value) ? value : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key) {
    return getDoubleForKey(key, 0.0);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* text = _find(key);
    double value = 0;
    return text && parseNumber(*text, &value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key) {
    return getStringForKey(key, "");
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = _find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    _values[key] = value ? "true" : "false";
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    _values[key] = formatNumber(value);
}

void UserDefault::setLargeIntegerForKey(const std::string& key, int64_t value) {
    _values[key] = formatNumber(value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    _values[key] = formatNumber(value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    _values[key] = formatNumber(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    _values[key] = value;
}

bool UserDefault::hasKey(const std::string& key) {
    return _find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    _values.erase(key);
}

bool UserDefault::flush() {
    if (_writeBlocked) {
        log("userdefault: not saving over the unreadable %s", _path.c_str());
        return false;
    }
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = document.append_child(ROOT_NAME);
    for (const auto& [key, value] : _values) {
        pugi::xml_node entry = root.append_child(ENTRY_NAME);
        writeText(entry, KEY_ATTRIBUTE, key);
        writeText(entry, VALUE_ATTRIBUTE, value);
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (FileUtils::getInstance().writeStringToFile(out.str(), _path)) return true;
    log("userdefault: flush of %s failed", _path.c_str());
    return false;
}

}  // namespace stage
