#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "bridge/Dispather.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

// A scripted host as transport, the log captured, the main-thread queue empty and owned by this
// thread. The bridge's tables live for the process: a test resets the names it registers.
class BridgeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::MainThreadQueue::getInstance().clear();
        stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
        stage::Log::setStderrEnabled(false);
        stage::Log::addSink(log);
        Dispather::setTransport(host);
    }

    void TearDown() override {
        for (const auto& name : registered) {
            Dispather::reset(name);
            Dispather::resetPreCallback(name);
        }
        stage::MainThreadQueue::getInstance().clear();
        Dispather::setTransport(nullptr);
        stage::Log::removeSink(log);
        stage::Log::setStderrEnabled(true);
    }

    // Names used by the test, reset afterwards.
    const std::string& use(const std::string& name) {
        registered.push_back(name);
        return registered.back();
    }

    size_t drain() { return stage::MainThreadQueue::getInstance().drain(); }

    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    std::shared_ptr<stage::CaptureLogSink> log = std::make_shared<stage::CaptureLogSink>();
    std::vector<std::string> registered;
};
