#pragma once

// The dialogs' fixture (headless director, data centre in a private folder, the asset pack, a scripted
// host) with the configuration loading scene's surroundings: the remote configuration read from a file
// of the test's folder, the hand-over counted, the message boxes recorded.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "CloudRecord.h"
#include "DialogFixture.h"
#include "LoadingCFG.h"
#include "LostQuery.h"
#include "PendingRefund.h"
#include "data/Ledger.h"
#include "stage/network/HttpClient.h"
#include "stage/platform/MessageBox.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/LayerColor.h"
#include "utils/Util.h"

class StartupFixture : public DialogFixture {
  protected:
    static constexpr const char* kDevice = "dev-1";
    static constexpr const char* kNext = "next scene";

    void SetUp() override {
        DialogFixture::SetUp();
        stage::MessageBox::setPresenter(nullptr);
        stage::MessageBox::clearRecords();
        centre->setSignedIn(false);
        writeConfig(R"({"ver": 0})");
        LostQuery::setAddress("file://" + configPath());
        LoadingCFG::setNextScene([this] {
            ++handOvers;
            stage::Scene* next = stage::Scene::create();
            next->setName(kNext);
            return next;
        });
    }

    void TearDown() override {
        LoadingCFG::setNextScene(nullptr);
        LostQuery::setAddress("");
        for (const char* name : {"getPlatform", "getUUID", "isSignIn", "readGameData"})
            Dispather::reset(name);
        stage::HttpClient::getInstance()->cancelAll();
        if (silentSocket >= 0) ::close(silentSocket);
        DialogFixture::TearDown();
    }

    stage::UserDefault* defaults() const { return stage::UserDefault::getInstance(); }
    std::string configPath() const { return (root / "config.json").string(); }
    void writeConfig(const std::string& text) const { std::ofstream(configPath(), std::ios::trunc) << text; }

    // A server that takes the connection and never answers: the query waits until its time-out.
    void silentConfigServer() {
        silentSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(silentSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(silentSocket, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(silentSocket, reinterpret_cast<sockaddr*>(&address), &length);
        LostQuery::setAddress("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/cfg");
    }

    // The host answers every start-up message at once.
    void answerEverything(int platform, const std::string& uuid, int status, const Json::Value& cloud) {
        Json::Value p;
        p["platform"] = platform;
        host->answer("getPlatform", p);
        Json::Value u;
        u["uuid"] = uuid;
        host->answer("getUUID", u);
        Json::Value s;
        s["status"] = status;
        host->answer("isSignIn", s);
        host->answer("readGameData", cloud);
    }

    // A start: a new configuration loading scene in the running scene (a box it shows goes there; a
    // scene still to replace it would take the box away with it).
    LoadingCFG* start() {
        LoadingCFG* loading = LoadingCFG::create();
        harness.runningScene()->addChild(loading);
        return loading;
    }

    // Replies (host and file) arrive in real time; game time stands still meanwhile.
    bool waitFor(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            stage::MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    bool handedOverToNext() const {
        stage::Scene* running = harness.runningScene();
        return running && running->getName() == kNext;
    }

    int64_t ledgerRefunds() const {
        int64_t n = 0;
        for (const LedgerEntry& e : Ledger::latest(Ledger::kKept)) n += e.reason == "refund";
        return n;
    }

    int handOvers = 0;
    int silentSocket = -1;
};
