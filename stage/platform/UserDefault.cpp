/*
 * Keeps settings as text in a map in memory and saves the whole map as one XML file. Getters and
 * setters work on the map alone, under _mutex; changes reach the disk through flush(), on the
 * caller's thread, or flushSoon(), on a background thread that gathers changes first. Both end in
 * _writeNow(), which takes _writeMutex before _mutex, an order that must be kept. A file that
 * cannot be read is set aside, or saving is blocked until the next load. Changing the file or
 * resetting waits for the writer, then loads again.
 */
#include "stage/platform/UserDefault.h"

#include <pugixml.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/storage/KillAtWrite.h"

namespace fs = std::filesystem;

namespace stage {
namespace {

constexpr const char* ROOT_NAME = "userDefaultRoot";
constexpr const char* ENTRY_NAME = "entry";
constexpr const char* KEY_ATTRIBUTE = "key";
constexpr const char* VALUE_ATTRIBUTE = "value";
// XML cannot carry a NUL character; texts that hold one are written as hex under this suffix.
constexpr const char* HEX_SUFFIX = "-hex";

// Two lower-case digits for each byte: an 'a' followed by a NUL gives "6100".
std::string toHex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    // Unsigned, because a negative char would give a negative index into the digits.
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

// Refuses an odd length or a character that is no hex digit. On failure *text may already hold the
// bytes decoded before the bad pair.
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
    // The suffix goes on the attribute's name and not into the text, so a setting that merely
    // looks like hex is not decoded by mistake. Key and value are judged separately: one entry may
    // have a plain key and a hex value.
    if (text.find('\0') == std::string::npos)
        entry.append_attribute(name.c_str()).set_value(text.c_str(), text.size());
    else
        entry.append_attribute((name + HEX_SUFFIX).c_str()).set_value(toHex(text).c_str());
}

// The plain attribute wins when both forms are present. With neither, or with broken hex, the
// result is false and the caller treats the entry as malformed.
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
    // Parsing stops at the first character that does not fit, so the end must be reached: "12abc"
    // and, for an int, "2.5" are refused. A number too large for the type sets ec. The decimal
    // sign is a point in every locale.
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && !text.empty();
}

template <typename Number>
std::string formatNumber(Number value) {
    char buffer[64];
    // Without a precision, a floating-point value gets the shortest text that reads back as the
    // same value of its type: 0.1f gives "0.1".
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

}  // namespace

// The writer thread may still write while the process ends (see the destructor), through the file
// helpers: made before the defaults, they are destroyed after them.
UserDefault::UserDefault() {
    FileUtils::getInstance();
}

// Reaches the object without loading it, so setFilePath() can name the file before the default one
// is ever read.
UserDefault& UserDefault::_instance() {
    static UserDefault instance;
    return instance;
}

UserDefault* UserDefault::getInstance() {
    UserDefault& self = _instance();
    std::lock_guard<std::mutex> lock(self._mutex);
    // Loading happens here, so the getters and setters need no check of their own.
    self._ensureLoaded();
    return &self;
}

void UserDefault::setFilePath(const std::string& fullPath) {
    UserDefault& self = _instance();
    // Must come before the lock, as waitForWrites() takes the same mutex.
    self.waitForWrites();  // to the file they were asked for
    std::lock_guard<std::mutex> lock(self._mutex);
    self._explicitPath = fullPath;
    // Loading again clears the map, so changes that were never flushed are lost.
    self._loaded = false;
    self._ensureLoaded();
}

void UserDefault::reset() {
    UserDefault& self = _instance();
    self.waitForWrites();  // what was flushed, soon or not, is what the file holds
    std::lock_guard<std::mutex> lock(self._mutex);
    self._loaded = false;
    self._ensureLoaded();
}

std::string UserDefault::getFilePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

void UserDefault::_ensureLoaded() {
    if (_loaded) return;
    // Set before loading, so a failed load is not tried again at the next getInstance(); only
    // setFilePath() and reset() clear it.
    _loaded = true;
    // The writable folder is asked for at load time; changing it later does not move the settings
    // until the next load.
    _path = _explicitPath.empty() ? FileUtils::getInstance().getWritablePath() + FILE_NAME : _explicitPath;
    _values.clear();
    _writeBlocked = false;
    _load();
}

void UserDefault::_load() {
    std::error_code ec;
    // A file that does not exist yet is no damage: the map stays empty and saving stays allowed.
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
    // Well-formed XML with another root element is treated as damaged too, so that a later save
    // does not overwrite it.
    if (!parsed || !root) {
        _keepAside(parsed ? "no settings root" : parsed.description());
        return;
    }
    // Filled apart from _values, so one malformed entry leaves the settings empty and not half
    // loaded.
    std::map<std::string, std::string> values;
    for (pugi::xml_node entry : root.children(ENTRY_NAME)) {
        std::string key, value;
        if (!readText(entry, KEY_ATTRIBUTE, &key) || !readText(entry, VALUE_ATTRIBUTE, &value)) {
            _keepAside("malformed entry");
            return;
        }
        // When a key occurs twice, the later entry wins.
        values[key] = value;
    }
    _values = std::move(values);
}

// Runs with _mutex held, as part of loading. Once the damaged file has been moved, its old name is
// free and the next save makes a new file there.
void UserDefault::_keepAside(const std::string& reason) {
    std::string aside = FileUtils::getInstance().moveAside(_path, "corrupt", FileUtils::StampForm::Local);
    if (!aside.empty()) {
        log("userdefault: %s is unreadable (%s), kept as %s; starting empty", _path.c_str(), reason.c_str(),
            aside.c_str());
        return;
    }
    // Saving now would replace the damaged file and destroy what might be recovered from it, so
    // flush() and flushSoon() refuse until a new load clears this.
    _writeBlocked = true;
    log("userdefault: %s is unreadable (%s) and cannot be moved aside; starting empty, not saving until it "
        "is "
        "moved away",
        _path.c_str(), reason.c_str());
}

// Copies the text out under the lock, because a reference into the map could be changed or erased
// by another thread.
bool UserDefault::_lookup(const std::string& key, std::string* text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end()) return false;
    *text = found->second;
    return true;
}

void UserDefault::_store(const std::string& key, std::string text) {
    std::lock_guard<std::mutex> lock(_mutex);
    _values[key] = std::move(text);
}

bool UserDefault::getBoolForKey(const std::string& key) {
    return getBoolForKey(key, false);
}

// Only the exact words count: "1" or "True" gives the default.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text;
    if (!_lookup(key, &text)) return defaultValue;
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key) {
    return getIntegerForKey(key, 0);
}

// A missing key and a text that is no int both give the default. 5000000000 stored as a large
// integer is out of range here and gives the default as well.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text;
    int value = 0;
    return _lookup(key, &text) && parseNumber(text, &value) ? value : defaultValue;
}

int64_t UserDefault::getLargeIntegerForKey(const std::string& key) {
    return getLargeIntegerForKey(key, 0);
}

int64_t UserDefault::getLargeIntegerForKey(const std::string& key, int64_t defaultValue) {
    std::string text;
    int64_t value = 0;
    return _lookup(key, &text) && parseNumber(text, &value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key) {
    return getFloatForKey(key, 0.0f);
}

// A stored integer reads as a float too: "3" gives 3.0.
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::string text;
    float value = 0;
    return _lookup(key, &text) && parseNumber(text, &value) ? value : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key) {
    return getDoubleForKey(key, 0.0);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::string text;
    double value = 0;
    return _lookup(key, &text) && parseNumber(text, &value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key) {
    return getStringForKey(key, "");
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string text;
    return _lookup(key, &text) ? text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    _store(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    _store(key, formatNumber(value));
}

void UserDefault::setLargeIntegerForKey(const std::string& key, int64_t value) {
    _store(key, formatNumber(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    _store(key, formatNumber(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    _store(key, formatNumber(value));
}

// All types share one map of texts, so the string "true" stored here also reads as a bool. A NUL
// is kept as it is in memory; only the file uses hex.
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    _store(key, value);
}

// Tells only that the key is present; its text may still not parse as the type asked for.
bool UserDefault::hasKey(const std::string& key) {
    std::string ignored;
    return _lookup(key, &ignored);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The file is always written from the whole map, so the entry disappears from it at the next
    // save.
    _values.erase(key);
}

bool UserDefault::flush() {
    return _writeNow();
}

bool UserDefault::_writeNow() {
    // Held while writing, so that two writes never interleave their temporary files; readers only
    // take _mutex, which is let go before the disk is touched.
    std::lock_guard<std::mutex> writing(_writeMutex);
    std::string text, path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_writeBlocked) {
            log("userdefault: not saving over the unreadable %s; move it away first", _path.c_str());
            return false;
        }
        // Text and path are taken under one lock, so they belong to the same load; setters can go
        // on while the copy is written.
        text = _serialise();
        path = _path;
        _writeWanted = false;  // this write carries every change so far
        // Counted before the disk is touched, so a write that then fails counts too.
        ++_writesMade;
    }
    if (_writeFile(text, path)) return true;
    log("userdefault: flush of %s failed", path.c_str());
    return false;
}

unsigned UserDefault::getWritesMade() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _writesMade;
}

bool UserDefault::_writeFile(const std::string& text, const std::string& path) {
    if (!FileUtils::getInstance().writeStringToFile(text, path)) return false;
    // Reached only once the new file is in place under its final name.
    KillAtWrite::written();
    return true;
}

// True means that a write is scheduled, not that it has succeeded; a later failure is only logged.
bool UserDefault::flushSoon() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_writeBlocked) {
        log("userdefault: not saving over the unreadable %s; move it away first", _path.c_str());
        return false;
    }
    _writeWanted = true;
    // The thread starts with the first request, and checking under _mutex keeps two callers from
    // starting two. It waits for this mutex and then finds _writeWanted set, so it cannot miss the
    // wake-up.
    if (!_writer.joinable()) _writer = std::thread([this] { _writerLoop(); });
    _writerWake.notify_all();
    return true;
}

void UserDefault::_writerLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _writerWake.wait(lock, [this] { return _writeWanted || _writerStopping; });
        // With nothing wanted, the wait ends only for stopping. A write still wanted at that time
        // is made first, and the next round ends the loop.
        if (!_writeWanted) break;
        // Stays set until the file is done, since _writeNow() clears _writeWanted before it
        // touches the disk; waiters need both flags to know that the write is over.
        _writing = true;
        // Changes that follow within the batch time go into the same write.
        _writerWake.wait_for(lock, std::chrono::milliseconds(kBatchMilliseconds),
                             [this] { return _writerStopping || _hurry; });
        _hurry = false;
        if (_writeWanted) {  // a flush() meanwhile may have written it all
            // _writeNow() takes _writeMutex and then _mutex. Keeping _mutex here would lock it
            // twice and reverse the order used by flush().
            lock.unlock();
            _writeNow();
            lock.lock();
        }
        _writing = false;
        _writesDone.notify_all();
    }
    _writesDone.notify_all();
}

void UserDefault::waitForWrites() {
    std::unique_lock<std::mutex> lock(_mutex);
    // Without a thread no flushSoon() has been accepted, so there is nothing to wait for.
    if (!_writer.joinable()) return;
    // Ends the writer's batch delay early, so the caller waits for the disk and not for the batch
    // time.
    _hurry = true;
    _writerWake.notify_all();
    _writesDone.wait(lock, [this] { return !_writeWanted && !_writing; });
}

UserDefault::~UserDefault() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _writerStopping = true;  // a write still wanted is made at once, then the thread ends
    }
    _writerWake.notify_all();
    // Joined with _mutex released, because the writer needs it to finish. Changes that nobody
    // asked to flush are not saved here.
    if (_writer.joinable()) _writer.join();
}

// Needs _mutex held. The map is sorted by key, so equal settings give equal text whatever order
// they were set in. A bool under "music" becomes an entry with key="music" and value="true".
std::string UserDefault::_serialise() const {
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
    return out.str();
}

}  // namespace stage
