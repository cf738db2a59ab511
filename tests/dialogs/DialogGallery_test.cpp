#include "dialogs/DialogGallery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "games/GameRoutes.h"

namespace {

class DialogGalleryTest : public DialogFixture, public ::testing::WithParamInterface<std::string> {};

// The gallery as the game binary fills it: this folder's dialogs and the games area's samples.
std::vector<std::string> galleryNames() {
    GameRoutes::registerSamples();
    return DialogGallery::names();
}

// Every entry opens its dialog over the screen with its sample values, and the pack has every
// picture, font, particle file and sound it names.
TEST_P(DialogGalleryTest, ShowsItsDialogAndFindsEveryAsset) {
    stage::Node* dialog = DialogGallery::show(GetParam(), scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), 11);
    // A second of running time also brings in assets that are first asked for during the entrance.
    harness.advanceSeconds(1.0f);
    // Comparing with an empty list makes a failure print the missing names.
    EXPECT_EQ(missingAssets(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Entries, DialogGalleryTest, ::testing::ValuesIn(galleryNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(DialogGallery, NamesEveryDialogOfThisFolderAndRefusesOthers) {
    for (const char* name : {"win", "winfs", "megawin", "fiveakind", "freespin", "levelup", "paytable",
                             "sbpaytable", "option", "rate", "gamequit", "connectionerror", "unlockworld"})
        EXPECT_TRUE(DialogGallery::has(name)) << name;
    // Names are matched by case: "megawin" is known, "MegaWin" is not.
    EXPECT_FALSE(DialogGallery::has("MegaWin"));
    EXPECT_FALSE(DialogGallery::has(""));
    stage::testing::Harness harness;
    stage::Scene* scene = stage::Scene::create();
    harness.runScene(scene);
    EXPECT_EQ(DialogGallery::show("nothing", scene), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(DialogGallery, ALaterEntryUnderTheSameNameReplacesTheEarlierOne) {
    int made = 0;
    DialogGallery::add("gallery-test", [&made](stage::Node* parent) -> stage::Node* {
        ++made;
        stage::Node* node = stage::Node::create();
        parent->addChild(node, 11);
        return node;
    });
    // The two makers count differently: 10 at the end means that this one ran alone, while 1 or 11
    // would mean that the first one ran.
    DialogGallery::add("gallery-test", [&made](stage::Node*) -> stage::Node* {
        made += 10;
        return nullptr;
    });
    stage::testing::Harness harness;
    stage::Scene* scene = stage::Scene::create();
    harness.runScene(scene);
    EXPECT_EQ(DialogGallery::show("gallery-test", scene), nullptr);  // could not be made: logged
    EXPECT_EQ(made, 10);
}

}  // namespace
