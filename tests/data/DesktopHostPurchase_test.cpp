#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "DataFixture.h"
#include "DesktopTransport.h"
#include "LedgerCheck.h"
#include "data/DataCenter.h"

namespace {

using namespace std::chrono_literals;

const char* const kCp001 = "com.tenmoor.brimvale.cp001";  // 33,000 chips

// The desktop host answers on its own thread and credits through the data centre the game uses.
class DesktopHostPurchaseTest : public datatest::DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        store()->setIntegerForKey("transfers", 2);
        store()->setStringsForKeys({{"chips", "1000"}, {"exp", "0"}, {"time", "0"}, {"gems", "5"}});
        dc = DataCenter::sharedCenter();
        dc->_read();
    }
    void TearDown() override {
        if (hostInstance) hostInstance->stop();
        DataFixture::TearDown();
    }
    // A start of the desktop host over the state file the last one left.
    void startHost() {
        if (hostInstance) hostInstance->stop();
        hostInstance = DesktopTransport::install();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(hostInstance->waitIdle(5s));
            while (stage::MainThreadQueue::getInstance().drain() > 0) {
            }
        }
    }
    size_t unconsumed() { return hostInstance->state().unconsumedPurchases().size(); }

    DataCenter* dc = nullptr;
    std::shared_ptr<DesktopHost> hostInstance;
};

TEST_F(DesktopHostPurchaseTest, PurchaseNotConsumedBeforeTheProcessEndsIsDeliveredAgainAndCreditedOnce) {
    startHost();
    Dispather::buy(kCp001, nullptr);
    ASSERT_TRUE(hostInstance->waitIdle(5s));
    // The process ends before the main thread credits it.
    stage::MainThreadQueue::getInstance().clear();
    EXPECT_EQ(dc->getChips(), 1000);
    EXPECT_EQ(unconsumed(), 1u);

    startHost();  // the next start delivers it again
    settle();
    EXPECT_EQ(dc->getChips(), 34000);
    EXPECT_EQ(unconsumed(), 0u) << "consumed once credited";

    // Credited, but the process ends before the host hears "consumePurchase".
    Dispather::buy(kCp001, nullptr);
    ASSERT_TRUE(hostInstance->waitIdle(5s));
    Dispather::setTransport(nullptr);
    while (stage::MainThreadQueue::getInstance().drain() > 0) {
    }
    EXPECT_EQ(dc->getChips(), 67000);
    EXPECT_EQ(unconsumed(), 1u);

    startHost();
    settle();
    EXPECT_EQ(dc->getChips(), 67000) << "the repeat is not credited again";
    EXPECT_EQ(unconsumed(), 0u) << "but consumed";
    EXPECT_TRUE(dir.log().contains("already applied, ignored"));

    startHost();
    settle();
    EXPECT_EQ(dc->getChips(), 67000);
    EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), dc->getChips(), dc->getGems(), dc->getXp()),
              "");
}

TEST_F(DesktopHostPurchaseTest, FailedPurchaseOfTheDesktopHostCreditsNothing) {
    startHost();
    Dispather::send("buy", Json::Value(), nullptr);  // no product: the host answers {"status": 1}
    settle();
    EXPECT_EQ(dc->getChips(), 1000);
    EXPECT_TRUE(dir.log().contains("purchase failed (status 1), nothing credited"));
}

}  // namespace
