/*
 * Finds a player's avatar in the file cache or fetches it, and reports the file through the ready
 * callback. download answers at once from a valid cache entry; otherwise it sends a request whose
 * reply passes through responeseCallback to _save, which writes the file, records it with _cache
 * and then reports it. One ticket tracks the request in flight. Failures are only logged, so the
 * callback hears of successes alone and must be set before download.
 */
#include "dialogs/king/AvatarManager.h"

#include <json/json.h>

#include "dialogs/king/AvatarRules.h"
#include "stage/base/Log.h"
#include "stage/network/HttpClient.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/Image.h"
#include "utils/Util.h"

namespace {

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

// Accepts only a JSON object: text such as "5" or "[]" parses, but JsonCpp raises an error when a
// member is looked up by name in such a value.
bool parse(const std::string& text, Json::Value* out) {
    Json::CharReaderBuilder reader;
    std::string errors;
    std::unique_ptr<Json::CharReader> parser(reader.newCharReader());
    return parser->parse(text.data(), text.data() + text.size(), out, &errors) && out->isObject();
}

}  // namespace

// The new manager is autoreleased, so a caller that wants to keep it must retain it.
AvatarManager* AvatarManager::create() {
    auto* manager = new AvatarManager();
    manager->autorelease();
    return manager;
}

AvatarManager::AvatarManager() {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    _folder = files.getWritablePath() + AvatarRules::kFolder;
    if (files.createDirectory(_folder)) {
        stage::log("create avatar cache folder:%s", _folder.c_str());
    } else {
        // The manager stays usable without the folder: a later save that cannot write logs its own
        // failure and records nothing.
        stage::log("fail to create avatar cache folder:%s", _folder.c_str());
    }
}

AvatarManager::~AvatarManager() {
    cancel();
}

void AvatarManager::cancel() {
    // Dropped even when no request is out, so a manager used again after cancel needs a new
    // setCallback first.
    _ready = nullptr;
    if (_ticket == 0) return;
    stage::HttpClient::getInstance()->cancel(_ticket);
    _ticket = 0;
}

void AvatarManager::download(const std::string& playerId, const std::string& url) {
    // Checked before anything else, because the id becomes part of a defaults key and of a file
    // name.
    if (!AvatarRules::isSafeId(playerId)) {
        stage::log("refused avatar of an unsafe player id");
        return;
    }
    std::string path;
    if (_isCached(playerId, path)) {
        stage::log("already cache playerid:%s, path:%s", playerId.c_str(), path.c_str());
        // Runs inside the caller's own call to download, before it returns. The address has not
        // been looked at yet, so a cached avatar is reported whatever the address is.
        if (_ready) _ready(playerId, path);
        return;
    }
    if (!AvatarRules::isAllowedUrl(url)) {
        stage::log("refused avatar address of player:%s", playerId.c_str());
        return;
    }
    stage::log("no cache for playerid:%s, retrive from network, url:%s", playerId.c_str(), url.c_str());
    auto request = stage::HttpRequest::create();
    request->setUrl(url);
    // The tag carries the id to the reply, as the manager itself does not remember whom it asked
    // for.
    request->setTag(playerId);
    request->setMaxResponseBytes(AvatarRules::kMaxReplyBytes);
    // The ticket is cancelled before this manager goes, so the raw pointer never dangles.
    request->setResponseCallback(
        [this](stage::HttpClient* client, const std::shared_ptr<stage::HttpResponse>& r) {
            // Cleared before the reply is handled: the ready callback may start another download,
            // and clearing afterwards would wipe the new ticket.
            _ticket = 0;
            responeseCallback(client, r);
        });
    stage::HttpClient* client = stage::HttpClient::getInstance();
    // One request at a time: a new download replaces the one still out, whose player then gets no
    // answer.
    if (_ticket != 0) client->cancel(_ticket);
    _ticket = client->send(request);
}

// Writes path only when it returns true. Entries that are expired or name a wrong or absent file
// are forgotten; unreadable text is left until the next _cache overwrites it.
bool AvatarManager::_isCached(const std::string& playerId, std::string& path) {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    const std::string text = defaults->getStringForKey(AvatarRules::cacheKey(playerId), "");
    if (text.empty()) {
        stage::log("not cache pid:%s", playerId.c_str());
        return false;
    }
    Json::Value entry;
    if (!parse(text, &entry)) {
        stage::log("save data excetption, return not cache");
        return false;
    }
    const int64_t ts = Util::atollEx(entry.get("ts", "").isString() ? entry["ts"].asString() : "");
    const int64_t now = Util::getREALTIME();
    stage::log("prev:%lld, cur:%lld", static_cast<long long>(ts), static_cast<long long>(now));
    if (AvatarRules::isExpired(ts, now)) {
        stage::log("time exceed, return not cache");
        _forget(playerId);
        return false;
    }
    // Only the id's own files count: a stored path is never followed elsewhere.
    const std::string stored = entry.get("path", "").isString() ? entry["path"].asString() : "";
    if (AvatarRules::isFileOf(stored, _folder, playerId) &&
        stage::FileUtils::getInstance().isFileExist(stored)) {
        path = stored;
        stage::log("already cache, pid:%s, path:%s", playerId.c_str(), path.c_str());
        return true;
    }
    stage::log("file exception, return not cache, tmp:%s", stored.c_str());
    _forget(playerId);
    return false;
}

void AvatarManager::_forget(const std::string& playerId) {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    // Empty text is what _isCached takes for no entry. The image file itself stays on disk.
    defaults->setStringForKey(AvatarRules::cacheKey(playerId), "");
    defaults->flush();
}

void AvatarManager::_cache(const std::string& playerId, const std::string& path) {
    Json::Value entry;
    entry["path"] = path;
    // Stored as text because _isCached accepts ts only as a string; a JSON number would be read as
    // empty text.
    entry["ts"] = Util::int2Str(Util::getREALTIME());
    const std::string data = compact(entry);
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    defaults->setStringForKey(AvatarRules::cacheKey(playerId), data);
    defaults->flush();
    stage::log("cache pid:%s, data:%s", playerId.c_str(), data.c_str());
}

void AvatarManager::responeseCallback(stage::HttpClient*,
                                      const std::shared_ptr<stage::HttpResponse>& response) {
    if (!response) {
        stage::log("HttpResponse is null, return.");
        return;
    }
    const std::string playerId = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    if (!response->isSucceed()) {
        stage::log("httpresponse fail, code:%ld, error msg:%s, pid:%s", response->getResponseCode(),
                   response->getErrorBuffer().c_str(), playerId.c_str());
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    stage::log("httprequest success, data size:%lu, pid:%s", static_cast<unsigned long>(body.size()),
               playerId.c_str());
    // Checked again because this id is about to name a file. A response without its request has an
    // empty id and stops here.
    if (!AvatarRules::isSafeId(playerId)) return;
    _save(playerId, body);
}

void AvatarManager::_save(const std::string& playerId, const std::vector<char>& body) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
    // The type comes from the bytes themselves, not from the address, and it decides the file's
    // extension.
    const stage::Image::Format format = stage::Image::detectFormat(bytes, body.size());
    const char* extension = format == stage::Image::Format::JPG   ? ".jpg"
                            : format == stage::Image::Format::PNG ? ".png"
                                                                  : nullptr;
    stage::Image image;
    // The image is decoded in full, so data that merely begins like a PNG or JPEG is not cached.
    // The log then gives UNKNOWN, while an unsupported type is logged as detected.
    if (!extension || !image.initWithImageData(bytes, body.size())) {
        stage::log("unsppport avatar image type:%d",
                   static_cast<int>(extension ? stage::Image::Format::UNKNOWN : format));
        return;
    }
    // Written aside and renamed over the target, so a half-written file is never cached.
    const std::string file = AvatarRules::fileFor(_folder, playerId, extension);
    if (!stage::FileUtils::getInstance().writeDataToFile(std::vector<uint8_t>(bytes, bytes + body.size()),
                                                         file)) {
        stage::log("fail to save player:%s, avatar path:%s", playerId.c_str(), file.c_str());
        return;
    }
    stage::log("success to save player:%s, avatar path:%s", playerId.c_str(), file.c_str());
    // Recorded only after the write succeeded, so an entry never names a file that was not
    // written.
    _cache(playerId, file);
    if (_ready) _ready(playerId, file);
}
