#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stage/network/HttpRequest.h"
#include "stage/network/HttpResponse.h"

namespace stage {

// One transfer as the worker runs it; the limits are copied at send time.
struct HttpJob {
    uint64_t ticket = 0;
    std::shared_ptr<HttpRequest> request;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
    std::string caFile;  // extra certificate authorities; "" = the system's store
};

// Runs every transfer on one thread with libcurl's multi interface, so a slow server never holds up
// the others and stopping does not wait for a transfer to time out.
class HttpWorker {
  public:
    // Called on the worker thread for every job that ends: with the response, or with null when the
    // job was dropped (cancelled). The request is handed back so that its owner releases it.
    using Finished =
        std::function<void(uint64_t ticket, std::shared_ptr<HttpRequest>, std::shared_ptr<HttpResponse>)>;
    using Wanted = std::function<bool(uint64_t ticket)>;

    HttpWorker(Finished finished, Wanted wanted);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(HttpJob job);  // starts the thread on first use
    void wake();               // look at cancellations now
    // Aborts every transfer and joins; returns the requests still held so the caller releases them.
    std::vector<std::shared_ptr<HttpRequest>> stop();

  private:
    struct Transfer;
    void _run();
    void _startQueued(void* multi, std::vector<std::unique_ptr<Transfer>>& running);
    bool _fromArchive(Transfer& transfer);
    void _finishDone(void* multi, std::vector<std::unique_ptr<Transfer>>& running);
    void _dropUnwanted(void* multi, std::vector<std::unique_ptr<Transfer>>& running);

    Finished _finished;
    Wanted _wanted;
    std::mutex _mutex;
    std::condition_variable _ready;
    std::vector<HttpJob> _queue;
    std::vector<std::shared_ptr<HttpRequest>> _leftover;
    void* _multi = nullptr;  // valid while the thread runs, for wake-ups
    bool _stopping = false;
    bool _started = false;
    bool _up = false;  // the thread has made its multi handle (or failed to)
    std::thread _thread;
};

}  // namespace stage
