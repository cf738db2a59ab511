/*
 * Checks that damaged purchase records in the host's state file do not cost the player the sound
 * ones, and that a consumed purchase stays consumed when the file is read again.
 */
#include "HostState.h"

#include <gmock/gmock.h>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(HostStateTest, AMalformedPurchaseRecordIsSkippedAndTheOthersAreStillDelivered) {
    testsupport::TempDir dir{"hoststate"};
    const std::string path = dir.path("desktop_host.json");
    // Three of the five entries are malformed: a number as order id, a bare text, and a record
    // without an order id.
    stage::FileUtils::getInstance().writeStringToFile(R"({"purchases": [
        {"orderId": "DT.1", "sku": "com.tenmoor.brimvale.cp001"},
        {"orderId": 7, "sku": "com.tenmoor.brimvale.cp002"},
        "DT.2",
        {"sku": "com.tenmoor.brimvale.bt001"},
        {"orderId": "DT.3", "sku": "com.tenmoor.brimvale.bt002"}]})",
                                                      path);
    HostState state(path);
    EXPECT_THAT(state.unconsumedPurchases(), ElementsAre(Pair("DT.1", "com.tenmoor.brimvale.cp001"),
                                                         Pair("DT.3", "com.tenmoor.brimvale.bt002")));
    EXPECT_EQ(dir.log().count("unreadable, skipped"), 3u);
    EXPECT_TRUE(state.consumePurchase("DT.1"));
    // A second state read from the same path shows that the consumption reached the file.
    EXPECT_THAT(HostState(path).unconsumedPurchases(),
                ElementsAre(Pair("DT.3", "com.tenmoor.brimvale.bt002")));
}

}  // namespace
