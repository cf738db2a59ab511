#pragma once

#include <memory>
#include <string>

#include "LostObserver.h"
#include "RemoteConfig.h"
#include "stage/base/Ref.h"

namespace stage {
class HttpClient;
class HttpResponse;
}  // namespace stage

// Fetches the remote configuration once, stores its settings in the key-value defaults and, for a
// version this device has not applied, looks up its refund. A refund is written to the store as
// pending before the version is marked applied, so that a crash in between loses nothing; the
// loading scene credits it once the player record is loaded.
class LostQuery : public stage::Ref {
  public:
    static constexpr int kConnectTimeout = 10;  // seconds
    // Well below the loading scene's 30 s, so that the query has ended before it gives up.
    static constexpr int kReadTimeout = 20;
    static constexpr size_t kMaxReplyBytes = 64 * 1024;
    // The generated pack's file names its own folder by this placeholder.
    static constexpr const char* kPackRootPlaceholder = "@ASSET_PACK_ROOT@";

    static LostQuery* create(const std::string& query, const std::string& uid);
    // The configuration's address: the build's base address, or the generated pack's file when the
    // build names none.
    static std::string address();
    // Replaces the address for this run ("" goes back to the build's); tests point it at their files.
    static void setAddress(const std::string& address);

    LostQuery(const std::string& query, const std::string& uid);
    ~LostQuery() override;

    void setObserver(LostObserver* observer) { _observer = observer; }
    LostObserver* getObserver() const { return _observer; }
    const std::string& getQuery() const { return _query; }
    const std::string& getUid() const { return _uid; }
    const std::string& getData() const { return _data; }

    void query();
    void onReqComplete(stage::HttpClient* client, const std::shared_ptr<stage::HttpResponse>& response);
    void parser();

  private:
    bool _fromPack() const;
    void _storeSettings(const RemoteConfig& config);
    void _fail();

    LostObserver* _observer = nullptr;
    std::string _query;
    std::string _uid;
    std::string _data;
    uint64_t _ticket = 0;
};
