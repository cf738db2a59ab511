/*
 * Holds the checks and name building for avatars as pure functions: the result depends on the
 * arguments alone, and no file, network or clock is touched.
 */
#include "dialogs/king/AvatarRules.h"

#include <limits>

namespace {

constexpr size_t kNameChars = 12;

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Plain ASCII ranges, independent of the locale. Without '.' and '/' an id cannot lead out of the
// avatar folder.
bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool AvatarRules::isSafeId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id)
        if (!isIdChar(c)) return false;
    return true;
}

bool AvatarRules::isAllowedUrl(const std::string& url) {
    for (const char* scheme : {"https://", "file://"})
        if (startsWith(url, scheme) && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

std::string AvatarRules::cacheKey(const std::string& id) {
    return kCachePrefix + id;
}

std::string AvatarRules::fileFor(const std::string& folder, const std::string& id, const char* extension) {
    return folder + id + extension;
}

bool AvatarRules::isFileOf(const std::string& path, const std::string& folder, const std::string& id) {
    return isSafeId(id) && (path == fileFor(folder, id, ".png") || path == fileFor(folder, id, ".jpg"));
}

std::string AvatarRules::shortName(const std::string& name) {
    size_t chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // A UTF-8 character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        // Reached at the start of the 13th character, so the cut never splits one: "abcdefghijklm"
        // becomes "abcdefghijkl...", while 12 characters return unchanged.
        if (chars == kNameChars) return name.substr(0, i) + "...";
        ++chars;
    }
    return name;
}

bool AvatarRules::isExpired(int64_t ts, int64_t now) {
    // ts + kMaxAge < now, rearranged so that no stored value can overflow.
    if (now < std::numeric_limits<int64_t>::min() + kMaxAge) return false;
    // The limit itself is still fresh: with ts 1000, now 260200 gives false and 260201 gives true.
    return ts < now - kMaxAge;
}
