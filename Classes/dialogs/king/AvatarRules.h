#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the crown accepts from the host and where its avatars go. Player ids name files and cache
// entries, so only letters, digits, '_' and '-' pass (at most 64); addresses are https only, or file
// for the pack the desktop host serves; a reply is read up to a size cap.
class AvatarRules {
  public:
    static constexpr size_t kMaxIdLength = 64;
    static constexpr size_t kMaxReplyBytes = 2 * 1024 * 1024;
    static constexpr int64_t kMaxAge = 259200;  // three days, in seconds
    static constexpr const char* kFolder = "avatars/";
    // Cache entries live under this prefix in the key-value defaults, apart from every game key.
    static constexpr const char* kCachePrefix = "avatar.";

    static bool isSafeId(const std::string& id);
    static bool isAllowedUrl(const std::string& url);
    static std::string cacheKey(const std::string& id);
    // folder + id + extension (".png" or ".jpg").
    static std::string fileFor(const std::string& folder, const std::string& id, const char* extension);
    // True when path is one of the two files the id may have in folder.
    static bool isFileOf(const std::string& path, const std::string& folder, const std::string& id);
    // Cut to at most 12 characters (not bytes) followed by "..." when longer.
    static std::string shortName(const std::string& name);
    // Written at ts, read at now: older than three days? In 64 bits, without overflow.
    static bool isExpired(int64_t ts, int64_t now);

  private:
    AvatarRules() = delete;
};
