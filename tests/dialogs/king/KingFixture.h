/*
 * Surrounds the tests of KingDialog with the network, images and host reply that the dialog
 * depends on. SetUp starts the server, points the engine's HTTP client at the test authority and
 * then serves the images; TearDown puts back the shared state, which would otherwise outlive the
 * test. A test can open the dialog, build a reply with topPlayer, deliver it through replyTop and
 * then pump the main thread until a log line or another condition shows the effect. Afterwards the
 * cache entry and the files under the writable folder tell what was kept.
 */
#pragma once

// The crown over the store's screen: a loopback HTTPS server with the test authority trusted by the
// engine's HTTP client, small PNG, JPEG and other images to serve, and the host's "topScores" reply.

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "StoreFixture.h"
#include "dialogs/king/AvatarRules.h"
#include "dialogs/king/KingBadge.h"
#include "dialogs/king/KingDialog.h"
#include "stage/network/HttpClient.h"
#include "stage/render/Image.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

class KingFixture : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The frame cache is a singleton, so frames left by an earlier test could still be found
        // by name.
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        server.start();
        stage::HttpClient::getInstance()->setSslCaFile(fixtures::tlsFile("ca.pem"));
        png = encoded(".png", 40, 30);
        jpg = encoded(".jpg", 30, 40);
        server.serve("/a.png", png);
        server.serve("/a.jpg", jpg);
        // The explicit length keeps the zero bytes; built from the pointer alone, the string would
        // end after seven characters, at the first zero.
        server.serve("/a.gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13));
        // A real PNG whose eight signature bytes are overwritten with a TIFF mark, so only the
        // start of the file claims to be TIFF.
        server.serve("/a.tif", encoded(".png", 4, 4).replace(0, 8, std::string("II*\0\0\0\0\0", 8)));
    }

    void TearDown() override {
        stage::HttpClient::getInstance()->cancelAll();
        stage::HttpClient::getInstance()->setSslCaFile("");
        Dispather::reset("topScores");
        StoreFixture::TearDown();
    }

    // The bytes of a small picture in that format.
    std::string encoded(const std::string& extension, int width, int height) {
        // Four bytes a pixel, all 200: the 40 by 30 picture takes 4800 bytes.
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
        stage::Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), width, height));
        const std::string file = (root / ("sample" + extension)).string();
        EXPECT_TRUE(image.saveToFile(file));
        std::string bytes;
        EXPECT_TRUE(stage::FileUtils::getInstance().getContents(file, &bytes));
        // Removed at once, so the sample is not counted by filesWritten, which lists the same
        // folder.
        std::filesystem::remove(file);
        return bytes;
    }

    KingDialog* openDialog() {
        KingDialog* dialog = KingDialog::create();
        scene->addChild(dialog, 11);
        return dialog;
    }

    static Json::Value topPlayer(const std::string& id, const std::string& url,
                                 const std::string& alias = "Top") {
        Json::Value reply;
        reply["scores"] = Json::Value(Json::arrayValue);
        Json::Value entry;
        entry["score"] = "123456";
        entry["player"]["alias"] = alias;
        entry["player"]["avatarurl"] = url;
        entry["player"]["playerid"] = id;
        reply["scores"].append(entry);
        return reply;
    }

    void replyTop(const Json::Value& reply) { hostSends("topScores", reply); }

    // Runs the main thread's queue (HTTP replies arrive there) until done or 10 s have passed.
    static bool pumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        // The condition is tested only after a drain, and a limit of zero returns false without
        // testing it at all.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Text logged before the call counts too, so clear the logs first when waiting for a second
    // occurrence.
    bool logged(const std::string& text) {
        return pumpUntil([this, text] { return logs->contains(text); });
    }

    std::string folder() const { return (root / AvatarRules::kFolder).string(); }
    std::string cacheEntry(const std::string& id) {
        return defaults()->getStringForKey(AvatarRules::cacheKey(id), "");
    }
    // Every file under the writable folder, relative to it.
    std::vector<std::string> filesWritten() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                out.push_back(std::filesystem::relative(entry.path(), root).string());
        // Directory iteration has no fixed order, so sorting lets a test compare the list with a
        // literal one.
        std::sort(out.begin(), out.end());
        return out;
    }

    fixtures::LoopbackServer server{fixtures::LoopbackServer::Scheme::Https};
    std::string png;
    std::string jpg;
};
