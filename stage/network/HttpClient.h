#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "stage/network/HttpRequest.h"
#include "stage/network/HttpResponse.h"

namespace stage {

class HttpWorker;

// Asynchronous GET over libcurl: transfers run on a worker thread, every reply (failures included) is
// delivered on the main thread through the MainThreadQueue. Certificates are always verified.
// A request that is cancelled, or still out when the client goes away, is never called back.
class HttpClient {
  public:
    static HttpClient* getInstance();  // the shared client
    static void destroyInstance();     // cancels everything; call at shutdown on the main thread

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Read when a request is sent: change them before send().
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);  // the whole transfer, connect included
    int getTimeoutForRead() const;
    // Extra certificate authorities (a PEM file) trusted instead of the system's store; "" for the store.
    void setSslCaFile(const std::string& path);
    std::string getSslCaFile() const;

    // Returns a ticket for cancel(); the callback receives this client and the response.
    uint64_t send(std::shared_ptr<HttpRequest> request);
    void cancel(uint64_t ticket);  // the callback will not run; safe after delivery too
    void cancelAll();
    // Requests sent and neither answered nor cancelled yet.
    size_t waitingCount() const;

  private:
    struct Deliveries;
    std::shared_ptr<Deliveries> _deliveries;
    std::unique_ptr<HttpWorker> _worker;
    mutable std::mutex _mutex;
    int _connectTimeout = 30;
    int _readTimeout = 60;
    std::string _caFile;
    uint64_t _nextTicket = 1;
};

}  // namespace stage
