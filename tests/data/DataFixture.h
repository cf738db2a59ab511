#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedHost.h"
#include "bridge/Dispather.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/storage/LocalStorage.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace datatest {

// A fresh encrypted store and fresh key-value defaults in a private folder, and a host that records.
class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store and the defaults are process-wide, so what an earlier test left open is
        // dropped before opening again.
        stage::localStorageFree();
        stage::UserDefault::reset();
        UserDefaultSQL::getInstance()->open();
        ASSERT_TRUE(stage::localStorageIsOpen());
        host = std::make_shared<ScriptedHost>();
        Dispather::setTransport(host);
        auto& queue = stage::MainThreadQueue::getInstance();
        queue.clear();
        queue.setMainThread(std::this_thread::get_id());
    }
    void TearDown() override {
        Dispather::setTransport(nullptr);
        stage::MainThreadQueue::getInstance().clear();
        stage::localStorageFree();
    }

    UserDefaultSQL* store() { return UserDefaultSQL::getInstance(); }
    stage::UserDefault* defaults() { return stage::UserDefault::getInstance(); }
    // A player an earlier start saved: the record in the transferred store, read as it stands.
    void storedPlayer(const std::string& chips, const std::string& exp, const std::string& gems,
                      const std::string& time = "0") {
        store()->setIntegerForKey("transfers", 2);
        store()->setStringsForKeys({{"chips", chips}, {"exp", exp}, {"time", time}, {"gems", gems}});
    }
    // One start of the game: a data centre that has loaded the local record.
    std::unique_ptr<DataCenter> start() {
        auto dc = std::make_unique<DataCenter>();
        dc->_read();
        return dc;
    }
    // The store as the next start of the game finds it.
    void reopenStore() {
        UserDefaultSQL::getInstance()->close();
        UserDefaultSQL::getInstance()->open();
    }

    // Built with the fixture object, so the folder exists before SetUp opens anything.
    testsupport::TempDir dir{"data"};
    std::shared_ptr<ScriptedHost> host;
};

// The parser's result is not checked, so a mistake in a test's text does not fail here but yields
// a value other than the intended one.
inline Json::Value parse(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

}  // namespace datatest
