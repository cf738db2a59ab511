// The store opened on its own thread at launch: once waited for, it is open with the ledger's tables.
#include "data/StoreOpening.h"
#include "DataFixture.h"
#include "data/Ledger.h"

namespace {

using StoreOpeningTest = datatest::DataFixture;

TEST_F(StoreOpeningTest, TheStoreIsOpenWithItsLedgerTablesOnceWaitedFor) {
    stage::localStorageFree();
    StoreOpening::start();
    StoreOpening::start();  // a second start while opening changes nothing
    StoreOpening::wait();
    EXPECT_FALSE(StoreOpening::isOpening());
    ASSERT_TRUE(stage::localStorageIsOpen());
    EXPECT_TRUE(Ledger::setState("probe", "1"));
    EXPECT_EQ(Ledger::state("probe").value_or(""), "1");
    StoreOpening::wait();  // nothing opening: returns at once
}

}  // namespace
