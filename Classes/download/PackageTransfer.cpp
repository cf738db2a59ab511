/*
 * Carries out one blocking transfer into a string or an open file. fetchText and fetchFile each
 * fill a Sink and hand it to _run, which first offers the URL to the archive reader and otherwise
 * sets up a new curl handle whose write and progress callbacks work on that Sink. A curl transfer
 * passes only when curl succeeded, the status is acceptable and no write fell short. One
 * process-wide flag, polled by the progress callback, aborts running curl transfers.
 */
#include "download/PackageTransfer.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>

#include "stage/network/SystemCertificates.h"
#include "stage/platform/FileUtils.h"

namespace {

// Several workers may get here together, and curl_global_init is not thread-safe in every libcurl
// build; call_once lets one run it while the others wait.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isFileUrl(const std::string& url) {
    return url.compare(0, 5, "file:") == 0;
}

}  // namespace

// Either text or file is set, and write relies on file being valid when text is null. It lives on
// the caller's stack, which is enough because _run blocks until the transfer is over.
struct PackageTransfer::Sink {
    std::string* text = nullptr;
    std::FILE* file = nullptr;
    const Progress* progress = nullptr;
    bool writeFailed = false;
    // libcurl's own low-speed check averages over a window and ends a stall seconds late; this one
    // ends a transfer that received nothing for the whole limit.
    long stallSeconds = 0;
    // Starts below any real count, so the first callback differs even at 0 bytes and sets
    // lastChange before the stall test reads it.
    curl_off_t lastBytes = -1;
    std::chrono::steady_clock::time_point lastChange;

    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* sink = static_cast<Sink*>(user);
        size_t bytes = size * count;
        if (sink->text) {
            sink->text->append(data, bytes);
            return bytes;
        }
        if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
            sink->writeFailed = true;
            // A count other than the one offered makes libcurl end the transfer with a write
            // error.
            return 0;
        }
        return bytes;
    }

    // A non-zero return makes libcurl abort. The reported share rounds down: 2 of 3 bytes gives
    // 66.
    static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        if (aborting().load()) return 1;
        auto* sink = static_cast<Sink*>(user);
        auto clock = std::chrono::steady_clock::now();
        // Any change in the count restarts the clock. With a limit of 5, a count that last changed
        // at second 10 aborts at the first call from second 15 on; a limit of 0 turns this test
        // off.
        if (now != sink->lastBytes) {
            sink->lastBytes = now;
            sink->lastChange = clock;
        } else if (sink->stallSeconds > 0 &&
                   clock - sink->lastChange >= std::chrono::seconds(sink->stallSeconds)) {
            return 1;
        }
        // Without a known total there is no share to report (and nothing to divide by).
        if (sink->progress && *sink->progress && total > 0)
            (*sink->progress)(static_cast<int>(now * 100 / total));
        return 0;
    }
};

std::atomic<bool>& PackageTransfer::aborting() {
    static std::atomic<bool> flag{false};
    return flag;
}

bool PackageTransfer::fetchText(const std::string& url, std::string* body, int* error) const {
    body->clear();
    Sink sink;
    sink.text = body;
    bool ok = _run(url, &sink, error);
    // A transfer that broke off may have appended part of the text already.
    if (!ok) body->clear();
    return ok;
}

bool PackageTransfer::fetchFile(const std::string& url, std::FILE* out, const Progress& progress,
                                int* error) const {
    Sink sink;
    sink.file = out;
    sink.progress = &progress;
    // Buffered bytes can still fail to reach the file, so the flush counts towards success. The
    // file stays open and belongs to the caller.
    return _run(url, &sink, error) && std::fflush(out) == 0;
}

// The generated pack's file URLs point into the app's package when the assets are a zip archive.
bool PackageTransfer::_fromArchive(const std::string& url, Sink* sink, int* error, bool* ok) const {
    if (!_settings.allowFile) return false;
    std::string bytes;
    const stage::FileUtils::UrlRead read = stage::FileUtils::getInstance().readArchiveUrl(url, &bytes);
    // False means the URL is not this source's and leaves *ok and *error untouched, so _run goes
    // on to curl. True means it was handled, even if reading failed.
    if (read == stage::FileUtils::UrlRead::Unowned) return false;
    *ok = read == stage::FileUtils::UrlRead::Read &&
          Sink::write(bytes.data(), 1, bytes.size(), sink) == bytes.size() && !sink->writeFailed;
    *error = read == stage::FileUtils::UrlRead::Read ? (*ok ? 0 : CURLE_WRITE_ERROR)
                                                     : CURLE_FILE_COULDNT_READ_FILE;
    if (*ok && sink->progress && *sink->progress) (*sink->progress)(100);
    return true;
}

bool PackageTransfer::_run(const std::string& url, Sink* sink, int* error) const {
    bool fromArchive = false;
    if (_fromArchive(url, sink, error, &fromArchive)) return fromArchive;
    initCurlOnce();
    sink->stallSeconds = _settings.lowSpeedSeconds;
    CURL* easy = curl_easy_init();
    if (!easy) {
        *error = CURLE_FAILED_INIT;
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, _settings.allowFile ? "https,file" : "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The configured authorities come first, then the system's folder; with neither, libcurl keeps
    // its own defaults.
    if (!_settings.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, _settings.caFile.c_str());
    else if (const char* system = stage::SystemCertificates::folder())
        curl_easy_setopt(easy, CURLOPT_CAPATH, system);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, _settings.lowSpeedSeconds);
    if (_settings.connectTimeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, _settings.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Sink::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink);
    // Progress is off by default in libcurl; without this neither the abort flag nor the stall
    // test would be looked at.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Sink::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, sink);
    CURLcode result = curl_easy_perform(easy);
    long status = 0;
    // Must be read before the cleanup, which frees the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    if (result != CURLE_OK) {
        *error = result;
        return false;
    }
    // curl reports success for an error page too, so the status decides: a 404 ends up as 404 in
    // *error. File transfers have no status and leave 0, which is accepted for them alone. The
    // page's bytes have reached the sink by now, so callers must go by the result and not by the
    // content.
    bool answered = status == 200 || (status == 0 && isFileUrl(url));
    if (!answered) {
        *error = status != 0 ? static_cast<int>(status) : CURLE_HTTP_RETURNED_ERROR;
        return false;
    }
    *error = 0;
    return !sink->writeFailed;
}
