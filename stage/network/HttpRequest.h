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
    // The largest body accepted; a longer reply is cut off and fails. 0: no limit.
    void setMaxResponseSize(size_t bytes) { _maxResponseSize = bytes; }
    size_t getMaxResponseSize() const { return _maxResponseSize; }
    const Callback& getResponseCallback() const { return _callback; }

  private:
    std::string _url;
    Type _type = Type::GET;
    std::string _tag;
    Callback _callback;
    size_t _maxResponseSize = 0;
};

}  // namespace stage
