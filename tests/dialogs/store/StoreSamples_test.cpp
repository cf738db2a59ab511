/*
 * Opens the store dialogs by name through DialogGallery and checks that the right type lands on
 * the scene. One test runs through the names, the other looks at the state the boost sample starts
 * in and where its buy button leads.
 */
#include "dialogs/store/StoreSamples.h"

#include <gtest/gtest.h>

#include <functional>

#include "StoreFixture.h"
#include "dialogs/DialogGallery.h"
#include "dialogs/store/BoostDialog.h"
#include "dialogs/store/SpecialSaleDialog.h"
#include "dialogs/store/SpeedupDialog.h"
#include "dialogs/store/StoreDialog.h"
#include "stage/ui/MenuItem.h"

namespace {

using StoreSamplesTest = StoreFixture;

TEST_F(StoreSamplesTest, EachNameShowsItsDialogOverTheScene) {
    // The check is a dynamic_cast per type, so a name wired to another dialog fails even though
    // some dialog is shown.
    const struct {
        const char* name;
        std::function<bool(stage::Node*)> isIt;
    } samples[] = {
        {"store", [](stage::Node* n) { return dynamic_cast<StoreDialog*>(n) != nullptr; }},
        {"specialsale", [](stage::Node* n) { return dynamic_cast<SpecialSaleDialog*>(n) != nullptr; }},
        {"speedup", [](stage::Node* n) { return dynamic_cast<SpeedupDialog*>(n) != nullptr; }},
        {"boost", [](stage::Node* n) { return dynamic_cast<BoostDialog*>(n) != nullptr; }},
    };
    for (const auto& sample : samples) {
        ASSERT_TRUE(DialogGallery::has(sample.name)) << sample.name;
        stage::Node* dialog = DialogGallery::show(sample.name, scene);
        ASSERT_NE(dialog, nullptr) << sample.name;
        EXPECT_TRUE(sample.isIt(dialog)) << sample.name;
        EXPECT_EQ(dialog->getParent(), scene) << sample.name;
        EXPECT_EQ(dialog->getLocalZOrder(), 11) << sample.name;
        // Clears the scene, so each sample is shown without the one before it.
        dialog->removeFromParent();
    }
}

TEST_F(StoreSamplesTest, BoostSampleHasX5OnAndItsBuyButtonOpensTheGemStore) {
    // The static_cast relies on the "boost" name giving a BoostDialog, which the test above
    // checks.
    auto* boost = static_cast<BoostDialog*>(DialogGallery::show("boost", scene));
    harness.advanceSeconds(0.35f);
    // The button for the running multiplier is the one replaced, so this shows that X5 is on.
    EXPECT_EQ(boost->getReplaced(), boost->getBoostButton(5));
    tapOn(boost->getBuyButton());
    StoreDialog* store = harness.findByType<StoreDialog>();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isCoinsTabOpen());
}

}  // namespace
