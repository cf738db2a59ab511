/*
 * Points the process-wide singletons (file utilities, defaults, main-thread queue, log, download
 * manager) at a private folder and a local server for one test, and puts them back afterwards. A
 * test sets the scene with publish() and install(), then calls fetch(), which hands the manager a
 * request, pumps the queue on the test's thread until a callback reports the end, and waits for
 * the workers. Workers report through that queue, so no report runs unless the test drains it.
 */
#pragma once

// The package downloader against a loopback HTTPS server trusted through the test authority, with
// its storage folder and key-value defaults in a private folder and the main-thread queue pumped by
// the test. Every worker has ended when a test is over.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../stage/fixtures/LoopbackServer.h"
#include "ZipMaker.h"
#include "download/DownloadManagerEx.h"
#include "download/DownloaderEx.h"
#include "download/PackageFetcher.h"
#include "download/PackageNames.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"

namespace fixtures {

// What one request's callbacks saw.
struct Calls {
    // In order of arrival, so back() is the last progress text before the end.
    std::vector<std::string> progress;
    int failures = 0;
    int successes = 0;
    // Stays true once one progress report has run off the main thread; the failure and success
    // callbacks do not touch it.
    bool offMainThread = false;
    int ends() const { return failures + successes; }
};

class DownloadFixture : public ::testing::Test {
  protected:
    static constexpr const char* kKey = "qdg-3-sd";

    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's files;
        // anything left under the same name is removed first.
        root = std::filesystem::temp_directory_path() /
               ("brimvale-download-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        // Ends in a slash because paths are made by plain joining, as in storage +
        // "qdg-3-sd-temp.zip".
        storage = (root / "data").string() + "/";
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedWritable = files.getWritablePath();
        savedPaths = files.getSearchPaths();
        files.setWritablePath(storage);
        stage::UserDefault::setFilePath(storage + stage::UserDefault::FILE_NAME);
        stage::MainThreadQueue::getInstance().clear();
        // The test's own thread plays the main thread, so reports run inside drain() and
        // isMainThread() is true there.
        stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
        stage::Log::addSink(logs);
        DownloadManagerEx::getInstance()->reset();
        trust("ca.pem");
        server.start();
        // The same address goes into installedVersionKey() and pendingVersionKey(), so the keys
        // the tests read match the ones the downloader writes.
        defaults()->setStringForKey("httpsrv", server.url("/"));
    }

    void TearDown() override {
        // Opened before the wait: a test that stopped at a failed assertion may have left a
        // handler blocked at the gate, and its worker would not end until the handler answers.
        server.gate.open();
        EXPECT_TRUE(PackageFetcher::waitForWorkers(std::chrono::seconds(30))) << "a worker outlived the test";
        // Reports queued by the last workers run here, before the manager is reset and the queue
        // cleared.
        stage::MainThreadQueue::getInstance().drain();
        DownloadManagerEx::getInstance()->reset();
        // Drops the test authority set by trust(), which would otherwise stay in the shared
        // manager.
        DownloadManagerEx::getInstance()->setSettings(DownloadSettings());
        stage::MainThreadQueue::getInstance().clear();
        stage::Log::removeSink(logs);
        stage::UserDefault::setFilePath("");
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setWritablePath(savedWritable);
        files.setSearchPaths(savedPaths);
        std::filesystem::remove_all(root);
    }

    static stage::UserDefault* defaults() { return stage::UserDefault::getInstance(); }

    // Reads the current settings and changes just the authority file, so the other values are
    // kept. A test may call it again between two fetches.
    void trust(const std::string& authority) {
        DownloadSettings settings = DownloadManagerEx::getInstance()->getSettings();
        settings.caFile = tlsFile(authority);
        DownloadManagerEx::getInstance()->setSettings(settings);
    }

    // Runs the main-thread queue until the condition holds or the time is up.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        // A steady clock, so a change of the system time neither shortens nor stretches the limit.
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            stage::MainThreadQueue::getInstance().drain();
            // Asked after the drain, so a report that has just run is seen at once.
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Until the workers have ended and their reports ran.
    void settle() {
        // A failed assertion leaves this helper but not the test that called it, which goes on to
        // its own checks.
        ASSERT_TRUE(PackageFetcher::waitForWorkers(std::chrono::seconds(30)));
        stage::MainThreadQueue::getInstance().drain();
    }

    // The callbacks hold the bare pointer, so the Calls object has to outlive the last report that
    // can reach them.
    wwDownloadConfEx request(Calls* calls, const std::string& key = kKey) {
        wwDownloadConfEx conf;
        conf.key = key;
        conf.progress = [calls](DownloaderEx*, const std::string& text) {
            calls->progress.push_back(text);
            calls->offMainThread |= !stage::MainThreadQueue::getInstance().isMainThread();
        };
        conf.failure = [calls](DownloaderEx*) { ++calls->failures; };
        conf.success = [calls](DownloaderEx*) { ++calls->successes; };
        return conf;
    }
    // Asks for the package and waits for its end.
    Calls fetch(const std::string& key = kKey) {
        // A local that the callbacks write to, so settle() must run before it is returned. This
        // also lets a second, unwanted end be counted: successes == 1 then means exactly once.
        Calls calls;
        DownloadManagerEx::getInstance()->setup(request(&calls, key));
        EXPECT_TRUE(pumpUntil([&] { return calls.ends() > 0; }));
        settle();
        return calls;
    }

    // For the default key these are "/ver-qdg-3-sd-srv" and "/ass-qdg-3-sd.zip".
    std::string versionPath(const std::string& key = kKey) const { return "/ver-" + key + "-srv"; }
    std::string zipPath(const std::string& key = kKey) const { return "/ass-" + key + ".zip"; }
    std::string zip(const std::vector<ZipEntry>& entries) const {
        // The scratch file lies beside the data folder, not in it, so storedFiles() does not list
        // it.
        return makeZip(entries, (root / "scratch.zip").string());
    }
    // The server offers this version and archive.
    void publish(const std::string& version, const std::string& archive, const std::string& key = kKey) {
        server.serve(versionPath(key), version);
        server.serve(zipPath(key), archive);
    }
    // As if this version of the package had been installed with these files.
    void install(const std::string& version, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& key = kKey) {
        PackageNames names(key);
        std::filesystem::path folder = storage + names.folder();
        for (const auto& file : files) {
            std::filesystem::create_directories((folder / file.first).parent_path());
            std::ofstream(folder / file.first, std::ios::binary) << file.second;
        }
        // Both the flag and the version are needed; a version stored alone does not count as an
        // installed package.
        defaults()->setBoolForKey(names.downloadedFlagKey(), true);
        defaults()->setStringForKey(installedVersionKey(key), version);
        defaults()->flush();
    }
    std::string installedVersionKey(const std::string& key = kKey) const {
        PackageNames names(key);
        return names.versionKeyPrefix() + names.packageAddress(server.url("/"));
    }
    std::string pendingVersionKey(const std::string& key = kKey) const {
        PackageNames names(key);
        return names.pendingVersionKeyPrefix() + names.packageAddress(server.url("/"));
    }
    std::string packageFile(const std::string& name, const std::string& key = kKey) const {
        return storage + PackageNames(key).folder() + "/" + name;
    }
    // Every file under the storage folder, relative, except the defaults' own file.
    std::vector<std::string> storedFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(storage)) {
            std::string relative = std::filesystem::relative(entry.path(), storage).string();
            // rfind from position 0 tests for a prefix, so a file at the top of the folder whose
            // name merely begins with the defaults' name is left out as well.
            if (entry.is_regular_file() && relative.rfind(stage::UserDefault::FILE_NAME, 0) != 0)
                found.push_back(relative);
        }
        // Directory order is unspecified; sorting lets tests compare the whole list.
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path root;
    std::string storage;
    // The test framework builds a new fixture for each test, so this server and its request counts
    // start afresh.
    LoopbackServer server{LoopbackServer::Scheme::Https};
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

  private:
    std::string savedWritable;
    std::vector<std::string> savedPaths;
};

}  // namespace fixtures
