/*
 * Prepares the loading tests: resources come from the test pack, packages from a local HTTPS
 * server, and finished loads end in a factory that records the game instead of building it. A test
 * publishes a package, opens a loading scene, and steps frames until its condition holds.
 * Downloads run on worker threads and report back through the main-thread queue, so the tear-down
 * has to finish them before the shared objects are reset.
 */
#pragma once

// A loading scene on the headless director with the generated asset pack as its resources, a
// loopback HTTPS package server trusted through the test authority, and a recording game factory.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../../download/ZipMaker.h"
#include "../../stage/fixtures/LoopbackServer.h"
#include "../LobbyFixture.h"
#include "download/DownloadManagerEx.h"
#include "download/PackageFetcher.h"
#include "lobby/Loading.h"
#include "lobby/LoadingGame.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/SpriteFrameCache.h"

class LoadingFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedPaths = files.getSearchPaths();
        files.setDefaultResourceRootPath(LOADING_TEST_ASSETS);
        files.setSearchResolutionsOrder({"sd"});
        files.setSearchPaths({"", "sfx", "psx"});
        // Called after the search paths are in place, because it already runs a scene. It also
        // points the stored defaults at a private folder, so the server address written below
        // stays inside the test.
        LobbyFixture::SetUp();
        stage::Director::getInstance()->setContentScaleFactor(0.5f);  // the pack's half-size art
        DownloadManagerEx::getInstance()->reset();
        DownloadSettings settings;
        // The local server's certificate is signed by the test authority, so without this file the
        // secure connection would be refused.
        settings.caFile = fixtures::tlsFile("ca.pem");
        DownloadManagerEx::getInstance()->setSettings(settings);
        server.start();
        stage::UserDefault::getInstance()->setStringForKey("httpsrv", server.url("/"));
        // The factory is process-wide and captures this fixture, so the previous one is kept and
        // put back in the tear-down.
        previousFactory = LoadingGame::setGameFactory([this](int gameId, int world) {
            made.push_back({gameId, world});
            madeAtFrame = harness.framesStepped();
            return stage::Scene::create();
        });
    }

    void TearDown() override {
        // Order matters here: opening the gate releases held replies so the workers can end, and
        // draining the queue then runs what they posted while the fixture is still alive.
        server.gate.open();
        EXPECT_TRUE(PackageFetcher::waitForWorkers(std::chrono::seconds(30)));
        stage::MainThreadQueue::getInstance().drain();
        LoadingGame::setGameFactory(previousFactory);
        DownloadManagerEx::getInstance()->reset();
        DownloadManagerEx::getInstance()->setSettings(DownloadSettings());
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        LobbyFixture::TearDown();
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setSearchPaths(savedPaths);
        files.setSearchResolutionsOrder({});
        files.setDefaultResourceRootPath("");
    }

    // Runs the loading scene as the running scene and returns its layer.
    template <typename T>
    T* open(stage::Scene* loading) {
        harness.runScene(loading);
        harness.stepFrames(1);
        return harness.findByType<T>();
    }

    // Steps frames, giving the loader and the downloader real time, until the condition holds.
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        // The limit is real time, because worker threads do not advance with the harness's frames.
        // The 1 ms pause gives them a chance to run.
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            harness.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition met by the last step still counts.
        return done();
    }

    void publish(const std::string& key, const std::string& version = "1") {
        // The loader reads a version and an archive under separate paths: the key "g1" is served
        // as /ver-g1-srv and /ass-g1.zip.
        server.serve("/ver-" + key + "-srv", version);
        server.serve("/ass-" + key + ".zip", package(key));
    }
    std::string package(const std::string& key) const {
        // The single entry is 50000 equal bytes, not a real picture, so it serves to be downloaded
        // and unpacked but not drawn.
        return fixtures::makeZip({{"ass-" + key + "/art.png", std::string(50000, 'p')}},
                                 (root / "scratch.zip").string());
    }

    struct Made {
        int gameId, world;
    };
    std::vector<Made> made;
    unsigned madeAtFrame = 0;
    fixtures::LoopbackServer server{fixtures::LoopbackServer::Scheme::Https};

  private:
    std::vector<std::string> savedPaths;
    LoadingGame::GameFactory previousFactory;
};
