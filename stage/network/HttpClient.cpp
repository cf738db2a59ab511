#include "stage/network/HttpClient.h"

#include "stage/base/MainThreadQueue.h"
#include "stage/network/HttpWorker.h"

namespace stage {
namespace {

std::unique_ptr<HttpClient>& shared() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

// The tickets still waiting for their callback, shared with the tasks posted to the main thread so that
// a task that outlives its client finds out and does nothing.
struct HttpClient::Deliveries {
    std::mutex mutex;
    HttpClient* client = nullptr;  // null once the client is gone
    std::set<uint64_t> waiting;

    bool isWaiting(uint64_t ticket) {
        std::lock_guard<std::mutex> lock(mutex);
        return client && waiting.count(ticket) > 0;
    }
    HttpClient* claim(uint64_t ticket) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!client || waiting.erase(ticket) == 0) return nullptr;
        return client;
    }
};

HttpClient* HttpClient::getInstance() {
    if (!shared()) shared() = std::make_unique<HttpClient>();
    return shared().get();
}

void HttpClient::destroyInstance() {
    shared().reset();
}

HttpClient::HttpClient() : _deliveries(std::make_shared<Deliveries>()) {
    _deliveries->client = this;
    std::weak_ptr<Deliveries> deliveries = _deliveries;
    auto finished = [deliveries](uint64_t ticket, std::shared_ptr<HttpRequest> request,
                                 std::shared_ptr<HttpResponse> response) {
        // Also a dropped request goes to the main thread, so that what its callback holds is
        // released there.
        // Moved, not copied: the last reference must not be dropped on the worker thread.
        MainThreadQueue::getInstance().post(
            [deliveries, ticket, request = std::move(request), response = std::move(response)] {
                auto book = deliveries.lock();
                HttpClient* client = book && response ? book->claim(ticket) : nullptr;
                if (client && request->getResponseCallback())
                    request->getResponseCallback()(client, response);
            });
    };
    auto wanted = [deliveries](uint64_t ticket) {
        auto book = deliveries.lock();
        return book && book->isWaiting(ticket);
    };
    _worker = std::make_unique<HttpWorker>(finished, wanted);
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(_deliveries->mutex);
        _deliveries->client = nullptr;
        _deliveries->waiting.clear();
    }
    _worker->stop();  // the requests it hands back are released here, on the caller's thread
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _connectTimeout = seconds;
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _connectTimeout;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _readTimeout = seconds;
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _readTimeout;
}

void HttpClient::setSslCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _caFile = path;
}

std::string HttpClient::getSslCaFile() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _caFile;
}

uint64_t HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) return 0;
    HttpJob job;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        job.ticket = _nextTicket++;
        job.connectTimeoutMs = _connectTimeout * 1000L;
        job.timeoutMs = _readTimeout * 1000L;
        job.caFile = _caFile;
    }
    job.request = std::move(request);
    {
        std::lock_guard<std::mutex> lock(_deliveries->mutex);
        _deliveries->waiting.insert(job.ticket);
    }
    uint64_t ticket = job.ticket;
    _worker->submit(std::move(job));
    return ticket;
}

void HttpClient::cancel(uint64_t ticket) {
    {
        std::lock_guard<std::mutex> lock(_deliveries->mutex);
        if (_deliveries->waiting.erase(ticket) == 0) return;
    }
    _worker->wake();  // abort the transfer instead of letting it run to its time-out
}

void HttpClient::cancelAll() {
    {
        std::lock_guard<std::mutex> lock(_deliveries->mutex);
        _deliveries->waiting.clear();
    }
    _worker->wake();
}

size_t HttpClient::waitingCount() const {
    std::lock_guard<std::mutex> lock(_deliveries->mutex);
    return _deliveries->waiting.size();
}

}  // namespace stage
