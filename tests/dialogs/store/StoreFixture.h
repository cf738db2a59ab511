#pragma once

// The dialogs' screen over the asset pack, with what the store's tests add: a loaded player record
// with given amounts, host messages delivered from a host thread, taps on nodes, and a check that
// nothing the dialogs name is missing from the pack.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <thread>

#include "DialogFixture.h"
#include "data/PurchaseGate.h"
#include "stage/scene/Node.h"

class StoreFixture : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        PurchaseGate::clear();  // a product asked in an earlier test
        centre->setPurchaseCallback(nullptr);
        setAmounts(1000, 5);
        host->clear();  // what setting the amounts sent
    }

    void TearDown() override {
        EXPECT_EQ(missingAssets(), std::vector<std::string>{})
            << "every picture and sound named is in the pack";
        Dispather::reset("buy");
        centre->setPurchaseCallback(nullptr);
        DialogFixture::TearDown();
    }

    // The host reports a message on its own thread, as it does on the device, then the main thread
    // runs what was queued.
    void hostSends(const std::string& name, const Json::Value& params) {
        std::thread([this, name, params] { host->send(name, params); }).join();
        drain();
    }
    static void drain() {
        while (stage::MainThreadQueue::getInstance().drain() > 0) {
        }
    }

    // Taps the centre of a node, in the design area.
    void tapOn(const stage::Node* node) {
        const stage::Size size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2)));
    }

    int sounds(const std::string& name) const {
        int n = 0;
        for (const std::string& effect : effects())
            if (effect.find(name + ".mp3") != std::string::npos) ++n;
        return n;
    }

    bool isOnScreen(const stage::Node* node) const {
        for (const stage::Node* n = node; n; n = n->getParent())
            if (n == scene) return true;
        return false;
    }

    stage::UserDefault* defaults() { return stage::UserDefault::getInstance(); }
};
