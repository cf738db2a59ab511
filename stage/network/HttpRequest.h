#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace stage {

class HttpClient;
class HttpResponse;

// What to fetch and whom to tell. The callback runs on the main thread; whatever it captures lives
// until the reply has been delivered or the request cancelled, and is released on the main thread.
class HttpRequest {
  public:
    enum class Type { GET };
    using Callback = std::function<void(HttpClient* client, const std::shared_ptr<HttpResponse>& response)>;

    static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getResponseCallback() const { return _callback; }
    // A body that grows beyond this many bytes aborts the transfer (a failure); 0: no limit.
    void setMaxResponseBytes(size_t bytes) { _maxResponseBytes = bytes; }
    size_t getMaxResponseBytes() const { return _maxResponseBytes; }

  private:
    std::string _url;
    Type _type = Type::GET;
    std::string _tag;
    Callback _callback;
    size_t _maxResponseBytes = 0;
};

}  // namespace stage
