#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "stage/base/Ref.h"

namespace stage {
class HttpClient;
class HttpResponse;
}  // namespace stage

// Fetches player avatars with the engine's HTTP client and keeps them three days in a file cache
// (writable path + "avatars/", one entry per player in the key-value defaults). Only PNG and JPEG are
// kept. A request still out when the manager is cancelled or goes is never answered.
class AvatarManager : public stage::Ref {
  public:
    using ReadyCallback = std::function<void(const std::string& playerId, const std::string& path)>;

    static AvatarManager* create();
    ~AvatarManager() override;

    void setCallback(const ReadyCallback& callback) { _ready = callback; }
    void download(const std::string& playerId, const std::string& url);
    // Forgets the request in flight and the ready callback.
    void cancel();

    bool _isCached(const std::string& playerId, std::string& path);
    void _cache(const std::string& playerId, const std::string& path);
    void responeseCallback(stage::HttpClient* client, const std::shared_ptr<stage::HttpResponse>& response);

    const std::string& getFolder() const { return _folder; }
    bool isFetching() const { return _ticket != 0; }

  protected:
    AvatarManager();

  private:
    void _forget(const std::string& playerId);
    void _save(const std::string& playerId, const std::vector<char>& body);

    std::string _folder;
    ReadyCallback _ready;
    uint64_t _ticket = 0;
};
