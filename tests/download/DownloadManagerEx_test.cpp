/*
 * Runs whole downloads and checks what they leave behind: callbacks, downloader state, files,
 * stored keys, search paths and the number of requests. A run asks for the version text first and
 * fetches the zip if that version is not installed; the zip goes to a temp file and is unpacked
 * into the package folder. Most of the tests go through the manager with fetch(), while a few hold
 * a DownloaderEx themselves, to replace, release or check it alone. Where timing matters, the
 * server's gate holds the zip request until the test has done its part.
 */
#include "download/DownloadManagerEx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "DownloadFixture.h"
#include "download/DownloaderEx.h"
#include "stage/base/AutoreleasePool.h"
#include "stage/platform/FileUtils.h"

namespace {

using fixtures::Calls;
using fixtures::ZipEntry;
namespace fs = std::filesystem;

class DownloadManagerTest : public fixtures::DownloadFixture {
  protected:
    std::string archive(const std::string& content = "new art") const {
        // Covers three kinds of entry: the folder itself, a file inside it, and a file at the root
        // that has to end up under the package folder.
        return zip({{"ass-qdg-3-sd/", ""}, {"ass-qdg-3-sd/3.plist", content}, {"root_level.png", "root"}});
    }
    // The manager's downloader for the default key; a package fetched under another key is not
    // seen here.
    DownloaderEx* downloader() const { return DownloadManagerEx::getInstance()->getDownloader(kKey); }
};

TEST_F(DownloadManagerTest, AnInstalledPackageWithoutUpdateChecksSucceedsWithNoRequest) {
    install("1", {{"3.plist", "old art"}});
    // A newer version is on offer, so "old art" below proves that the server was not asked.
    publish("2", archive());
    Calls calls = fetch();
    EXPECT_EQ(calls.successes, 1);
    EXPECT_EQ(calls.failures, 0);
    EXPECT_EQ(server.requests(versionPath()), 0);
    EXPECT_EQ(downloader()->getState(), DownloaderEx::kDone);
    // Found through the package folder, which is a search path now.
    EXPECT_EQ(stage::FileUtils::getInstance().getStringFromFile("3.plist"), "old art");
    // A later request is answered at once, once.
    Calls again = fetch();
    EXPECT_EQ(again.successes, 1);
    EXPECT_EQ(server.requests(versionPath()), 0);
}

TEST_F(DownloadManagerTest, TheSameVersionTrimmedIsOneRequestAndNoDownload) {
    // With this set, an installed package is compared with the server's version; the test above
    // leaves it out and sees no request.
    defaults()->setIntegerForKey("auo", 1);
    // Space on both sides of the comparison: the stored " 7" and the served "7" with its line end
    // both trim to "7".
    install(" 7", {{"3.plist", "old art"}});
    publish("7\r\n", archive());
    Calls calls = fetch();
    EXPECT_EQ(calls.successes, 1);
    EXPECT_EQ(server.requests(versionPath()), 1);
    EXPECT_EQ(server.requests(zipPath()), 0);
    EXPECT_TRUE(logs->contains("there is not new version"));
    EXPECT_EQ(stage::FileUtils::getInstance().getSearchPaths().front(), storage) << "storage first";
}

TEST_F(DownloadManagerTest, ANewVersionIsDownloadedUnpackedFoundAndRecorded) {
    std::string big(200000, 'a');  // several progress steps
    // 7919 leaves 7 when divided by 23, so the letters run a, h, o, v, f and repeat every 23
    // bytes. A lost or shifted piece changes the text, unless the shift is a multiple of 23, where
    // a run of one letter would hide it.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7919) % 23);
    // This archive has no entry for the folder itself, so unpacking must manage from the file's
    // path alone.
    publish("2", zip({{"ass-qdg-3-sd/3.plist", big}, {"root_level.png", "root"}}));
    Calls calls = fetch();
    EXPECT_EQ(calls.successes, 1);
    EXPECT_EQ(calls.failures, 0);
    ASSERT_FALSE(calls.progress.empty());
    EXPECT_EQ(calls.progress.back(), "100%");
    EXPECT_FALSE(calls.offMainThread);
    EXPECT_EQ(server.requests(zipPath()), 1);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    // Looked up by its bare name, so this also proves that the package folder joined the search
    // paths.
    EXPECT_EQ(files.getStringFromFile("3.plist"), big);
    EXPECT_EQ(files.getStringFromFile("root_level.png"), "root") << "root files go under the package folder";
    EXPECT_TRUE(fs::exists(packageFile("root_level.png")));
    EXPECT_EQ(defaults()->getStringForKey(installedVersionKey().c_str(), ""), "2");
    // The pending version and the temp zip serve to resume a broken run; both must be gone after a
    // success, or the next run could take an old archive for a fresh one.
    EXPECT_FALSE(defaults()->hasKey(pendingVersionKey()));
    EXPECT_TRUE(defaults()->getBoolForKey("ver-qdg-3-sd-cur", false));
    EXPECT_FALSE(fs::exists(storage + "qdg-3-sd-temp.zip"));
    EXPECT_EQ(downloader()->getState(), DownloaderEx::kDone);
    // The package folder is a search path once, however often it was prepared.
    fetch();
    size_t held = 0;
    // Each equal path adds one, so a folder added again by the second fetch would give 2.
    for (const std::string& path : files.getSearchPaths()) held += path == storage + "ass-qdg-3-sd/";
    EXPECT_EQ(held, 1u);
}

TEST_F(DownloadManagerTest, EachDownloadReportsItsOwnProgressToTheEnd) {
    // Two small packages one after the other: the second's shares are not taken for the first's.
    for (const char* key : {"qdg-3-sd", "qdg-4-sd"}) {
        SCOPED_TRACE(key);
        // The entry's folder carries the key, so each package unpacks into its own folder.
        publish("1", zip({{std::string("ass-") + key + "/a.png", "tiny"}}), key);
        Calls calls = fetch(key);
        EXPECT_EQ(calls.successes, 1);
        ASSERT_FALSE(calls.progress.empty());
        EXPECT_EQ(calls.progress.back(), "100%");
    }
}

TEST_F(DownloadManagerTest, AChunkedPackageWithoutALengthReportsNoProgressAndInstalls) {
    // Set up by hand instead of with publish(), because the zip has to go out in chunks. Without a
    // total size there is no share to work out, hence no progress texts.
    server.serve(versionPath(), "2");
    server.chunked(zipPath(), archive(), 100);
    Calls calls = fetch();
    EXPECT_EQ(calls.successes, 1);
    EXPECT_TRUE(calls.progress.empty());
    EXPECT_EQ(stage::FileUtils::getInstance().getStringFromFile(packageFile("3.plist")), "new art");
}

TEST_F(DownloadManagerTest, AnUntrustedCertificateFailsAndARetryWithTheTrustedOneSucceeds) {
    publish("2", archive());
    // The server's certificate does not come from this authority. The version text is the first
    // thing asked for, so the run ends there and the log names the version file.
    trust("other-ca.pem");
    Calls failed = fetch();
    EXPECT_EQ(failed.failures, 1);
    EXPECT_EQ(failed.successes, 0);
    EXPECT_EQ(downloader()->getState(), DownloaderEx::kFailed);
    EXPECT_TRUE(logs->contains("can not get version file content"));
    EXPECT_TRUE(logs->contains("anyway, fail for downloading assets"));
    trust("ca.pem");
    // No reset in between: the failed downloader itself has to accept a new request and carry it
    // through.
    Calls retried = fetch();
    EXPECT_EQ(retried.successes, 1);
    EXPECT_EQ(retried.failures, 0);
    EXPECT_EQ(downloader()->getState(), DownloaderEx::kDone);
}

// One row of the table below: which of the two requests is answered with an error, and with what
// status.
struct ServerFault {
    const char* what;
    bool versionFails;  // else the zip fails
    int status;
};

TEST_F(DownloadManagerTest, AnErrorStatusIsAFailureAndItsPageIsNeverStored) {
    const ServerFault faults[] = {{"version 404", true, 404},
                                  {"version 500", true, 500},
                                  {"zip 404", false, 404},
                                  {"zip 500", false, 500}};
    for (const ServerFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        DownloadManagerEx::getInstance()->reset();
        // Both answers are served anew in each round and one is then replaced, so the error from
        // the round before is gone.
        publish("2", archive());
        if (fault.versionFails)
            server.fail(versionPath(), fault.status);
        else
            server.fail(zipPath(), fault.status);
        Calls calls = fetch();
        EXPECT_EQ(calls.failures, 1);
        EXPECT_EQ(calls.successes, 0);
        EXPECT_FALSE(defaults()->hasKey(installedVersionKey()));
        // No pending version may remain, or the next run could look for a zip that was not stored.
        EXPECT_FALSE(defaults()->hasKey(pendingVersionKey()));
        EXPECT_FALSE(fs::exists(storage + "qdg-3-sd-temp.zip"));
        EXPECT_FALSE(fs::exists(packageFile("3.plist")));
        if (fault.versionFails)
            EXPECT_TRUE(logs->contains("error code is " + std::to_string(fault.status)));
        else
            EXPECT_TRUE(logs->contains("error when download package"));
    }
}

TEST_F(DownloadManagerTest, ABlankVersionTextIsAFailureNotAMatchWithNothingInstalled) {
    // Nothing is installed here, so a blank text compared with a missing version could look like
    // "no new version" and end in success. It has to fail before that comparison.
    for (const char* blank : {"", " \r\n"}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        DownloadManagerEx::getInstance()->reset();
        publish(blank, archive());
        Calls calls = fetch();
        EXPECT_EQ(calls.failures, 1);
        EXPECT_EQ(calls.successes, 0);
        EXPECT_FALSE(defaults()->getBoolForKey("ver-qdg-3-sd-cur", false));
    }
    // A stored version without the installed flag is not an installed package either.
    DownloadManagerEx::getInstance()->reset();
    // The stored version equals the one served but the flag is not set, so a comparison of
    // versions alone would skip the download.
    defaults()->setStringForKey(installedVersionKey(), "2");
    publish("2", archive());
    Calls calls = fetch();
    EXPECT_EQ(calls.successes, 1);
    EXPECT_EQ(server.requests(zipPath()), 1) << "downloaded, not taken as installed";
}

TEST_F(DownloadManagerTest, AZipAlreadyFetchedIsUnpackedWithoutDownloadingAgain) {
    // The temporary stream closes at the end of this statement, so the archive is complete on disk
    // before the fetch starts.
    std::ofstream(storage + "qdg-3-sd-temp.zip", std::ios::binary) << archive("kept art");
    // Equal to the version served below, which is what lets the kept zip stand for it.
    defaults()->setStringForKey(pendingVersionKey(), "2");
    // The served archive has other content, so the text found afterwards tells which of the two
    // was unpacked.
    publish("2", archive("served art"));
    Calls calls = fetch();
    EXPECT_EQ(calls.successes, 1);
    EXPECT_EQ(server.requests(zipPath()), 0);
    EXPECT_EQ(stage::FileUtils::getInstance().getStringFromFile(packageFile("3.plist")), "kept art");
    EXPECT_TRUE(logs->contains("resume with the downloaded package"));
}

TEST_F(DownloadManagerTest, ASecondRequestWhileOneRunsStartsNothingAndTakesEveryReport) {
    server.serve(versionPath(), "2");
    std::string body = archive();
    // The handler keeps its own copy of the body: it runs on a server thread and may outlast this
    // test's locals.
    server.route(zipPath(), [this, body](const httplib::Request&, httplib::Response& res) {
        server.gate.waitOpen();
        res.set_content(body, "application/zip");
    });
    Calls first, second;
    DownloadManagerEx::getInstance()->setup(request(&first));
    // Once the zip request has reached the gate the version step is over and the worker is held in
    // mid-download, so the second setup is sure to meet a running one.
    ASSERT_TRUE(server.gate.waitEntered());
    DownloadManagerEx::getInstance()->setup(request(&second));
    EXPECT_EQ(downloader()->getState(), DownloaderEx::kRunning);
    server.gate.open();
    ASSERT_TRUE(pumpUntil([&] { return second.ends() > 0; }));
    settle();
    // The second request's callbacks took the place of the first's, so the first hears neither
    // progress nor an end.
    EXPECT_EQ(first.ends(), 0);
    EXPECT_TRUE(first.progress.empty());
    EXPECT_EQ(second.successes, 1);
    EXPECT_EQ(second.failures, 0);
    EXPECT_EQ(server.requests(versionPath()), 1);
    EXPECT_EQ(server.requests(zipPath()), 1);
}

TEST_F(DownloadManagerTest, ReportsOfAReplacedOrReleasedFetcherReachNobody) {
    std::string body = archive();
    // Both packages wait at the same gate, so one open() later lets both workers go on.
    for (const char* key : {"qdg-3-sd", "qdg-4-sd"}) {
        server.serve(versionPath(key), "2");
        server.route(zipPath(key), [this, body](const httplib::Request&, httplib::Response& res) {
            server.gate.waitOpen();
            res.set_content(body, "application/zip");
        });
    }
    Calls replaced, released;
    DownloaderEx* kept = DownloaderEx::create();
    // create() leaves the object to the autorelease pool; the reference taken here keeps it alive
    // when the pool is cleared below, and is given back at the end.
    kept->retain();
    kept->prepare(request(&replaced));
    kept->update();
    ASSERT_TRUE(server.gate.waitEntered());
    // Prepared afresh while its first fetcher works: the old fetcher reports to nobody.
    kept->prepare(request(&replaced));
    auto* gone = DownloaderEx::create();
    gone->retain();
    // While the pool still held a reference, the release() below would only lower the count and
    // the destroyed case would not be tested.
    stage::AutoreleasePool::getInstance().clear();  // only this test's reference is left
    gone->prepare(request(&released, "qdg-4-sd"));
    gone->update();
    gone->release();  // destroyed; its worker still holds the fetcher
    server.gate.open();
    // Both workers have ended and the queue has run after this, so a stray report would already
    // show in the counts below.
    settle();
    EXPECT_EQ(replaced.ends(), 0);
    EXPECT_TRUE(replaced.progress.empty());
    EXPECT_EQ(released.ends(), 0);
    // The state comes from the second prepare(), which was not followed by update(); the old
    // worker's end must not change it.
    EXPECT_EQ(kept->getState(), DownloaderEx::kReady);
    kept->release();
}

TEST_F(DownloadManagerTest, AStalledServerFailsWithinTheLowSpeedLimit) {
    server.serve(versionPath(), "2");
    server.stall(zipPath(), 100000, 10);
    // fetch() pumps for up to 20 s, long enough for the 5 s limit to end the transfer.
    Calls calls = fetch();
    // Counted from the moment the body went quiet, so a slow start does not count: the 5 s limit
    // ends it, well before libcurl's own check (about 12 s here) or the server's gate (20 s).
    auto waited = std::chrono::steady_clock::now() - server.gate.enteredAt();
    std::printf("stalled transfer ended %.1f s after the server went quiet\n",
                std::chrono::duration<double>(waited).count());
    EXPECT_EQ(calls.failures, 1);
    // Half a second under the 5 s limit allows for timer slack; the upper bound of 9 s stays below
    // libcurl's 12 s, so passing shows which limit ended it.
    EXPECT_GE(waited, std::chrono::milliseconds(4500));
    EXPECT_LT(waited, std::chrono::seconds(9));
    EXPECT_FALSE(fs::exists(storage + "qdg-3-sd-temp.zip"));
}

TEST_F(DownloadManagerTest, ACheckAloneReportsACurrentPackageAndLeavesANewerOneToDownload) {
    install("1", {{"3.plist", "old art"}});
    Calls calls;
    wwDownloadConfEx conf = request(&calls);
    conf.localAutoUpdate = true;  // prepared with a fetcher although installed
    DownloaderEx* checker = DownloaderEx::create();
    checker->retain();
    checker->prepare(conf);
    publish("1", archive());
    // The installed and the served version are both "1", so the check alone reaches an end and
    // reports success.
    checker->checkUpdate();
    ASSERT_TRUE(pumpUntil([&] { return calls.ends() > 0; }));
    settle();
    EXPECT_EQ(calls.successes, 1);
    EXPECT_EQ(checker->getState(), DownloaderEx::kDone);
    publish("2", archive());
    checker->checkUpdate();
    // No callback is expected this time, so there is nothing to pump for; waiting for the worker
    // is what shows that the check is over.
    settle();
    EXPECT_EQ(calls.ends(), 1) << "a newer version is no end";
    // Ready rather than done: the newer version has been noticed, but fetching it is left to a
    // later update().
    EXPECT_EQ(checker->getState(), DownloaderEx::kReady);
    EXPECT_EQ(server.requests(zipPath()), 0);
    checker->release();
}

TEST_F(DownloadManagerTest, NoNetworkWithAPackageInstalledStillSucceeds) {
    // Turns the update check on, so the version request is really made and fails with 503; without
    // it the installed package would succeed unasked and prove nothing.
    defaults()->setIntegerForKey("auo", 1);
    install("1", {{"3.plist", "old art"}});
    server.fail(versionPath(), 503);
    Calls calls = fetch();
    // A failed check falls back on the installed copy, whereas the same error with nothing
    // installed is a failure in the status test above.
    EXPECT_EQ(calls.successes, 1);
    EXPECT_TRUE(logs->contains("already download assets"));
}

}  // namespace
