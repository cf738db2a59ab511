/*
 * Runs the avatar manager against a local test server and checks what it fetches, stores and
 * reuses. A download either answers at once from a cache entry or fetches the picture, saves it in
 * the avatar folder under the player id, records path and time in the defaults, and then calls
 * back. The tests follow that path through the callback count, the log, the server's request count
 * and the files on disk. Each refusal or failure must leave the callback uncalled and no cache
 * entry behind.
 */
#include "dialogs/king/AvatarManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "KingFixture.h"

namespace {

class AvatarManagerTest : public KingFixture {
  protected:
    void SetUp() override {
        KingFixture::SetUp();
        harness.setRealTime(1766000000);  // entries are stamped with a second that holds still
        manager = AvatarManager::create();
        // The test holds its own reference, since the manager must live through many pumped
        // frames; TearDown gives it back before the base fixture is taken down.
        manager->retain();
        manager->setCallback([this](const std::string& id, const std::string& path) {
            readyId = id;
            readyPath = path;
            ++ready;
        });
    }
    void TearDown() override {
        manager->release();
        KingFixture::TearDown();
    }
    // Downloads and waits for the fetch to end one way or another.
    void fetch(const std::string& id, const std::string& path) {
        manager->download(id, server.url(path));
        // Waits for the end of the fetch, not for success, so the tests of failures can use it
        // too. When the cache answers, nothing is being fetched and the wait ends at once.
        EXPECT_TRUE(pumpUntil([&] { return !manager->isFetching(); }));
    }

    AvatarManager* manager = nullptr;
    int ready = 0;
    std::string readyId;
    std::string readyPath;
};

TEST_F(AvatarManagerTest, PngAndJpegAreKeptUnderTheIdOtherFormatsAreRefused) {
    EXPECT_TRUE(logs->contains("create avatar cache folder:" + folder()));
    struct Case {
        const char* id;
        const char* path;
        const char* file;  // "" when refused
        const char* log;
    };
    const Case cases[] = {{"p-png", "/a.png", "p-png.png", "success to save player:p-png"},
                          {"p-jpg", "/a.jpg", "p-jpg.jpg", "success to save player:p-jpg"},
                          {"p-gif", "/a.gif", "", "unsppport avatar image type:4"},
                          {"p-tif", "/a.tif", "", "unsppport avatar image type:2"}};
    for (const Case& c : cases) {
        const int before = ready;
        fetch(c.id, c.path);
        EXPECT_TRUE(logs->contains(c.log)) << c.id;
        // An empty file name marks a format that must be refused.
        const bool kept = *c.file != '\0';
        EXPECT_EQ(ready - before, kept ? 1 : 0) << c.id;
        // Both extensions are tried, so a refused picture saved under either one is noticed.
        EXPECT_EQ(std::filesystem::exists(folder() + c.id + ".png") ||
                      std::filesystem::exists(folder() + c.id + ".jpg"),
                  kept)
            << c.id;
        if (!kept) {
            EXPECT_EQ(cacheEntry(c.id), "") << c.id;
            continue;
        }
        EXPECT_EQ(readyId, c.id);
        EXPECT_EQ(readyPath, folder() + c.file);
        Json::Value entry;
        ASSERT_TRUE(Json::Reader().parse(cacheEntry(c.id), entry)) << c.id;
        EXPECT_EQ(entry["path"].asString(), folder() + c.file);
        EXPECT_EQ(entry["ts"].asString(), "1766000000");
    }
    std::vector<std::string> files = filesWritten();
    // Keeps only paths that begin with the avatar folder; rfind with position 0 matches at the
    // start alone. Four downloads must leave exactly two files there.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::string& f) { return f.rfind("avatars/", 0) != 0; }),
                files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"avatars/p-jpg.jpg", "avatars/p-png.png"}))
        << "no temporary file left";
}

TEST_F(AvatarManagerTest, AnEntryThreeDaysOldIsUsedAndOneSecondOlderIsFetchedAgain) {
    fetch("p1", "/a.png");
    ASSERT_EQ(server.requests("/a.png"), 1);
    // 259200 is 3 x 24 x 3600, three days in seconds, and an entry of exactly that age still
    // counts.
    harness.setRealTime(1766000000 + 259200);
    // Calls download directly instead of fetch, because the callback must have run by the time the
    // call returns. The count goes from 1 to 2 while the server still has a single request.
    manager->download("p1", server.url("/a.png"));
    EXPECT_EQ(ready, 2) << "answered from the cache at once";
    EXPECT_TRUE(logs->contains("already cache playerid:p1"));
    EXPECT_EQ(server.requests("/a.png"), 1);

    harness.setRealTime(1766000000 + 259201);
    logs->clear();
    fetch("p1", "/a.png");
    EXPECT_TRUE(logs->contains("time exceed, return not cache"));
    EXPECT_EQ(server.requests("/a.png"), 2);
    EXPECT_EQ(ready, 3);
}

TEST_F(AvatarManagerTest, AStoredPathIsRecomputedFromTheIdNeverFollowed) {
    const std::string outside = (root / "secret.png").string();
    std::filesystem::copy_file(std::filesystem::path(BRIMVALE_ASSETS) / "sd" / "img_avatar_default.png",
                               outside);
    // The entry carries the current time and names a picture that really exists, so neither age
    // nor a missing file can explain its rejection. Only the path differs from the one that
    // belongs to the id.
    defaults()->setStringForKey(AvatarRules::cacheKey("p1"), "{\"path\":\"" + outside + "\",\"ts\":\"" +
                                                                 Util::int2Str(Util::getREALTIME()) + "\"}");
    fetch("p1", "/a.png");
    EXPECT_TRUE(logs->contains("file exception, return not cache, tmp:" + outside));
    EXPECT_EQ(readyPath, folder() + "p1.png");
    EXPECT_EQ(server.requests("/a.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(outside)) << "nothing done to the file named";
}

TEST_F(AvatarManagerTest, DamagedEntriesAndMissingFilesAreNotCached) {
    // The first text does not parse at all; the second is valid JSON but an array, where an object
    // with path and ts is expected.
    const std::pair<const char*, const char*> cases[] = {
        {"{not json", "save data excetption, return not cache"},
        {"[1,2]", "save data excetption, return not cache"}};
    for (const auto& [text, log] : cases) {
        defaults()->setStringForKey(AvatarRules::cacheKey("p1"), text);
        std::string path;
        EXPECT_FALSE(manager->_isCached("p1", path)) << text;
        EXPECT_TRUE(logs->contains(log)) << text;
    }
    // This entry is well formed and fresh, so the lookup gets as far as checking the file, and
    // then drops the entry itself.
    manager->_cache("p1", folder() + "p1.png");  // no such file
    std::string path;
    EXPECT_FALSE(manager->_isCached("p1", path));
    EXPECT_TRUE(logs->contains("file exception, return not cache"));
    EXPECT_EQ(cacheEntry("p1"), "") << "removed once found broken";
}

TEST_F(AvatarManagerTest, RepliesAboveTheSizeCapFailAndLeaveNothing) {
    std::string big = png;
    // The reply begins with a valid picture and is one byte over the limit, so its size is the
    // only thing wrong with it.
    big.resize(AvatarRules::kMaxReplyBytes + 1, '\0');
    server.serve("/big.png", big);
    fetch("p1", "/big.png");
    EXPECT_TRUE(logs->contains("httpresponse fail"));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(cacheEntry("p1"), "");
    EXPECT_FALSE(std::filesystem::exists(folder() + "p1.png"));
}

TEST_F(AvatarManagerTest, AnAvatarThatCannotBeWrittenIsNotCached) {
    // A directory already bears the file's name, so the picture arrives but cannot be written. The
    // entry may be stored only after a successful write.
    std::filesystem::create_directories(folder() + "p1.png");  // the file's place is taken
    fetch("p1", "/a.png");
    EXPECT_TRUE(logs->contains("fail to save player:p1, avatar path:" + folder() + "p1.png"));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(cacheEntry("p1"), "");
}

TEST_F(AvatarManagerTest, AnUntrustedCertificateFailsTheFetch) {
    // The server's certificate is now checked against a different authority, so the request ends
    // with code 0 instead of an HTTP status.
    stage::HttpClient::getInstance()->setSslCaFile(fixtures::tlsFile("other-ca.pem"));
    fetch("p1", "/a.png");
    EXPECT_TRUE(logs->contains("httpresponse fail, code:0"));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(cacheEntry("p1"), "");
}

TEST_F(AvatarManagerTest, OnlyHttpsAndFileAddressesAreFetched) {
    fixtures::LoopbackServer plain;
    plain.start();
    // This server offers the same picture, which leaves the address as the only reason to refuse.
    // The refusal comes inside download: no fetch is under way afterwards and the server sees no
    // request.
    plain.serve("/a.png", png);
    manager->download("p1", plain.url("/a.png"));
    EXPECT_FALSE(manager->isFetching());
    EXPECT_TRUE(logs->contains("refused avatar address of player:p1"));
    EXPECT_EQ(plain.requests("/a.png"), 0);

    const std::string local = (root / "local.png").string();
    ASSERT_TRUE(stage::FileUtils::getInstance().writeStringToFile(png, local));
    // A local file passes through the same saving step, so the callback reports the copy in the
    // avatar folder and not the source.
    manager->download("p2", "file://" + local);
    EXPECT_TRUE(pumpUntil([this] { return ready == 1; }));
    EXPECT_EQ(readyPath, folder() + "p2.png");
}

}  // namespace
