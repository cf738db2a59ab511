/*
 * Runs transfers on one background thread over a libcurl multi handle. submit() queues a job and
 * the first one starts the thread; each pass of _run() starts queued jobs, drops cancelled ones,
 * moves data and hands outcomes to _finished. The list of running transfers belongs to that
 * thread, while the queue, the flags, _leftover and _multi are shared under _mutex. stop() joins
 * the thread and returns the requests that got no outcome.
 */
#include "stage/network/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "stage/network/SystemCertificates.h"
#include "stage/platform/FileUtils.h"

namespace stage {
namespace {

struct Body {
    std::vector<char>* data;
    size_t limit;  // 0: none
};

// Returning less than was given makes libcurl abort the transfer with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t bytes = size * count;
    // A body of exactly the limit passes. With a limit of 10 and 8 bytes held, a block of 4 would
    // make 12, so it is refused whole and the 8 stay in the response.
    if (body->limit > 0 && body->data->size() + bytes > body->limit) return 0;
    body->data->insert(body->data->end(), data, data + bytes);
    return bytes;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One job in flight. libcurl is given the addresses of this object, its body and its error buffer,
// so it must not move in memory; the running list therefore holds it by pointer. The body member
// is declared after job and response because its initialiser reads both.
struct HttpWorker::Transfer {
    HttpJob job;
    CURL* easy = nullptr;
    std::shared_ptr<HttpResponse> response;
    char error[CURL_ERROR_SIZE] = {0};
    Body body;

    explicit Transfer(HttpJob j)
        : job(std::move(j)),
          response(std::make_shared<HttpResponse>(job.request)),
          body{&response->responseData(), job.request->getMaxResponseBytes()} {}
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    bool configure() {
        easy = curl_easy_init();
        if (!easy) return false;
        curl_easy_setopt(easy, CURLOPT_URL, job.request->getUrl().c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job.caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, job.caFile.c_str());
        else if (const char* system = SystemCertificates::folder())
            curl_easy_setopt(easy, CURLOPT_CAPATH, system);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        return true;
    }

    // A code of 0, as for a file URL, counts as success when the transfer itself did. A 302 is a
    // failure, since libcurl does not follow redirects unless told to.
    void complete(CURLcode result) {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        response->setResponseCode(code);
        if (result != CURLE_OK) {
            // The error buffer can be empty even on failure; the generic text for the result code
            // then stands in.
            response->setErrorBuffer(error[0] ? error : curl_easy_strerror(result));
        } else if (code != 0 && (code < 200 || code > 299)) {
            response->setErrorBuffer("HTTP response code " + std::to_string(code));
        } else {
            response->setSucceed(true);
        }
    }
};

HttpWorker::HttpWorker(Finished finished, Wanted wanted)
    : _finished(std::move(finished)), _wanted(std::move(wanted)) {}

HttpWorker::~HttpWorker() {
    stop();
}

void HttpWorker::submit(HttpJob job) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_stopping) {
        _leftover.push_back(std::move(job.request));
        return;
    }
    _queue.push_back(std::move(job));
    if (!_started) {
        _started = true;
        _thread = std::thread(&HttpWorker::_run, this);
        // Waiting releases the mutex, which the new thread needs to publish _multi. If the multi
        // handle could not be created, _multi is null here and the job stays queued until stop().
        _ready.wait(lock, [this] { return _up; });
    }
    if (_multi) curl_multi_wakeup(_multi);
}

// Cuts the poll in _run() short so that the next pass asks _wanted again. A wake-up sent while the
// thread is not polling is kept for its next poll, so it is not lost.
void HttpWorker::wake() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_multi) curl_multi_wakeup(_multi);
}

// A second call finds nothing to join and returns only what was submitted since. It must not be
// called from the _finished callback, which runs on the worker thread, because a thread cannot
// join itself.
std::vector<std::shared_ptr<HttpRequest>> HttpWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        if (_multi) curl_multi_wakeup(_multi);
    }
    // Joined without the mutex, since _run() takes it on its way out and would otherwise block
    // forever.
    if (_thread.joinable()) _thread.join();
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& job : _queue) _leftover.push_back(std::move(job.request));
    _queue.clear();
    std::vector<std::shared_ptr<HttpRequest>> out;
    out.swap(_leftover);
    return out;
}

void HttpWorker::_run() {
    initCurlOnce();
    CURLM* multi = curl_multi_init();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _multi = multi;
        _up = true;
    }
    _ready.notify_all();
    if (!multi) return;  // jobs stay queued and are handed back by stop()
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) break;
        }
        _startQueued(multi, running);
        _dropUnwanted(multi, running);
        int active = 0;
        curl_multi_perform(multi, &active);
        _finishDone(multi, running);
        // Sleeps until a socket is ready, a wake-up comes or a second has passed; libcurl shortens
        // the wait when one of its own timers is due sooner.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Held until _multi is null and the handle is freed, so that submit(), wake() and stop()
    // cannot wake a handle that is being destroyed.
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& transfer : running) {
        curl_multi_remove_handle(multi, transfer->easy);
        transfer->response.reset();
        _leftover.push_back(std::move(transfer->job.request));
    }
    running.clear();
    _multi = nullptr;
    curl_multi_cleanup(multi);
}

void HttpWorker::_startQueued(void* multi, std::vector<std::unique_ptr<Transfer>>& running) {
    std::vector<HttpJob> jobs;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole queue at once lets the file reads and _finished calls below run without
        // the mutex, so submit() is not held up by them.
        jobs.swap(_queue);
    }
    for (auto& job : jobs) {
        auto transfer = std::make_unique<Transfer>(std::move(job));
        if (_fromArchive(*transfer)) {
            _finished(transfer->job.ticket, std::move(transfer->job.request), std::move(transfer->response));
            continue;
        }
        if (!transfer->configure()) {
            transfer->response->setErrorBuffer("cannot create a transfer");
            _finished(transfer->job.ticket, std::move(transfer->job.request), std::move(transfer->response));
            continue;
        }
        curl_multi_add_handle(static_cast<CURLM*>(multi), transfer->easy);
        // A job cancelled while queued gets this far too, but _dropUnwanted() runs before the next
        // perform and removes it.
        running.push_back(std::move(transfer));
    }
}

// A file URL into the app's package is answered from the asset source, as a file on disk would be.
bool HttpWorker::_fromArchive(Transfer& transfer) {
    std::string bytes;
    const FileUtils::UrlRead read =
        FileUtils::getInstance().readArchiveUrl(transfer.job.request->getUrl(), &bytes);
    if (read == FileUtils::UrlRead::Unowned) return false;
    // The file has already been read whole, so an oversized one yields an error and no partial
    // body, unlike a libcurl transfer. The response code stays 0 in each case.
    const size_t limit = transfer.job.request->getMaxResponseBytes();
    if (read == FileUtils::UrlRead::Missing)
        transfer.response->setErrorBuffer("Couldn't open file " + transfer.job.request->getUrl());
    else if (limit > 0 && bytes.size() > limit)
        transfer.response->setErrorBuffer("the reply is larger than " + std::to_string(limit) + " bytes");
    else {
        transfer.response->responseData().assign(bytes.begin(), bytes.end());
        transfer.response->setSucceed(true);
    }
    return true;
}

void HttpWorker::_finishDone(void* multi, std::vector<std::unique_ptr<Transfer>>& running) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* done = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
        // Copied out now because the message is no longer valid once its handle is removed from
        // the multi handle.
        CURLcode result = message->data.result;
        curl_multi_remove_handle(static_cast<CURLM*>(multi), done->easy);
        done->complete(result);
        // Handed over, not copied: the last reference must not be dropped on this thread.
        _finished(done->job.ticket, std::move(done->job.request), std::move(done->response));
        // Destroys the transfer and its easy handle, so it has to come after complete(), which
        // still queries that handle.
        running.erase(std::find_if(running.begin(), running.end(),
                                   [done](const std::unique_ptr<Transfer>& t) { return t.get() == done; }));
    }
}

// Checked on every pass, so a cancelled transfer ends at the next wake-up instead of running to
// its time-out.
void HttpWorker::_dropUnwanted(void* multi, std::vector<std::unique_ptr<Transfer>>& running) {
    for (auto it = running.begin(); it != running.end();) {
        if (_wanted((*it)->job.ticket)) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(static_cast<CURLM*>(multi), (*it)->easy);
        (*it)->response.reset();
        // The null response marks the request as dropped. The response was reset first because it
        // holds a reference to the request too, which could otherwise become the last one and be
        // released on this thread.
        _finished((*it)->job.ticket, std::move((*it)->job.request), nullptr);
        it = running.erase(it);
    }
}

}  // namespace stage
