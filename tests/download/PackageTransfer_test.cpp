/*
 * Checks which URL schemes a transfer accepts, against loopback servers and local files. The
 * settings name the test authority's certificate so that the fixture's https server can be
 * verified. A second, plain http server counts its requests, which shows that a refused URL was
 * not even contacted, something a false return alone would not prove.
 */
#include "download/PackageTransfer.h"

#include <gtest/gtest.h>

#include <string>

#include "DownloadFixture.h"

namespace {

class PackageTransferTest : public fixtures::DownloadFixture {
  protected:
    DownloadSettings trusted() const {
        DownloadSettings settings;
        settings.caFile = fixtures::tlsFile("ca.pem");
        return settings;
    }
};

TEST_F(PackageTransferTest, RedirectsAreFollowedOnlyToHttps) {
    fixtures::LoopbackServer plain;
    plain.start();
    server.serve("/target", "7");
    server.redirect("/to-https", server.url("/target"));
    server.redirect("/to-http", plain.url("/hello"));
    PackageTransfer transfer(trusted());
    std::string body;
    int error = -1;
    EXPECT_TRUE(transfer.fetchText(server.url("/to-https"), &body, &error)) << error;
    EXPECT_EQ(body, "7");
    EXPECT_FALSE(transfer.fetchText(server.url("/to-http"), &body, &error));
    // The previous fetch left "7" in body, so an empty string here means that the failed fetch
    // cleared it.
    EXPECT_TRUE(body.empty());
    EXPECT_EQ(plain.requests("/hello"), 0);
    // Nor is plain http asked for directly.
    EXPECT_FALSE(transfer.fetchText(plain.url("/hello"), &body, &error));
    EXPECT_EQ(plain.requests("/hello"), 0);
}

TEST_F(PackageTransferTest, FileUrlsOnlyWhenAllowed) {
    std::string path = storage + "local.txt";
    std::ofstream(path) << "3";
    DownloadSettings settings = trusted();
    std::string body;
    int error = 0;
    EXPECT_TRUE(PackageTransfer(settings).fetchText("file://" + path, &body, &error)) << error;
    EXPECT_EQ(body, "3");
    // A missing file fails even while file URLs are allowed.
    EXPECT_FALSE(PackageTransfer(settings).fetchText("file://" + path + ".missing", &body, &error));
    settings.allowFile = false;
    EXPECT_FALSE(PackageTransfer(settings).fetchText("file://" + path, &body, &error));
}

}  // namespace
