#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/network/HttpRequest.h"

namespace stage {

// The outcome of one request. Succeeded means the transfer completed and, for HTTP, the status is 2xx;
// otherwise the error text says why (transport error or status).
class HttpResponse {
  public:
    explicit HttpResponse(std::shared_ptr<HttpRequest> request) : _request(std::move(request)) {}

    HttpRequest* getHttpRequest() const { return _request.get(); }
    bool isSucceed() const { return _succeeded; }
    long getResponseCode() const { return _responseCode; }  // 0 when no HTTP status (file URL, no answer)
    const std::string& getErrorBuffer() const { return _error; }
    const std::vector<char>& getResponseData() const { return _data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }

    void setSucceed(bool succeeded) { _succeeded = succeeded; }
    void setResponseCode(long code) { _responseCode = code; }
    void setErrorBuffer(const std::string& error) { _error = error; }
    std::vector<char>& responseData() { return _data; }

  private:
    std::shared_ptr<HttpRequest> _request;
    bool _succeeded = false;
    long _responseCode = 0;
    std::string _error;
    std::vector<char> _data;
};

}  // namespace stage
