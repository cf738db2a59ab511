// What the celebrations after a spin share: how long each stays, the sounds it plays as it opens, the
// host messages it sends, and that nothing under it can be touched while it is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "dialogs/FiveAKindDialog.h"
#include "dialogs/FreeSpinDialog.h"
#include "dialogs/LevelupDialog.h"
#include "dialogs/MegaWinDialog.h"
#include "dialogs/WinDialog.h"
#include "dialogs/WinDialogFS.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItem.h"

namespace {

struct Message {
    std::string name;
    std::string key;  // a parameter checked, "" for none
    std::string value;
};

struct ResultCase {
    const char* name;
    std::function<stage::Node*()> create;
    float lifetime;  // seconds until it has removed itself; 0: stays until closed
    std::vector<std::string> sounds;
    std::vector<Message> messages;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ResultCase>& cases() {
    static const std::vector<ResultCase> all = {
        {"megawin",
         [] { return MegaWinDialog::create(); },
         5.2f,
         {"megawin.mp3", "sfx/win.mp3"},
         {{"umeng_on_event", "eventId", "megawin"}, {"submitScore", "leaderboard", "lb001"}}},
        {"fiveakind",
         [] { return FiveAKindDialog::create(); },
         3.9f,
         {"sfx/fiveofkind.mp3", "sfx/win.mp3"},
         {{"umeng_on_event", "eventId", "fiveaking"}}},
        {"freespin", [] { return FreeSpinDialog::create(); }, 1.9f, {"sfx/freespin.mp3"}, {}},
        {"levelup",
         [] { return LevelupDialog::create(); },
         0,
         {"sfx/win.mp3", "sfx/levelup.mp3"},
         {{"submitScore", "leaderboard", "lb002"}, {"umeng_set_player_level", "level", "5"}}},
        {"win", [] { return WinDialog::create(); }, 0, {"congrats.mp3", "win.mp3", "sfx/win.mp3"}, {}},
        {"winfs", [] { return WinDialogFS::create(); }, 0, {"congrats_fs.mp3", "win.mp3", "sfx/win.mp3"}, {}},
    };
    return all;
}

class ResultDialogTest : public DialogFixture, public ::testing::WithParamInterface<ResultCase> {
  protected:
    int below = 0;

    void SetUp() override {
        DialogFixture::SetUp();
        centre->subChips(centre->getChips(), false);
        centre->addXp(5000 - centre->getXp(), false);  // level 5, as the game has just reached it
        // A button of the scene under the dialog, away from every dialog's own buttons.
        auto* item = stage::MenuItem::create([this](stage::Ref*) { ++below; });
        item->setContentSize(stage::Size(200, 100));
        item->setPosition(200, 150);
        stage::Menu* menu = stage::Menu::create(item, nullptr);
        menu->setPosition(0, 0);
        scene->addChild(menu);
        audio->clearRecords();
        host->clear();
    }

    stage::Node* open() {
        stage::Node* dialog = GetParam().create();
        scene->addChild(dialog, 11);
        return dialog;
    }
};

TEST_P(ResultDialogTest, StaysForItsTimeAndThenRemovesItself) {
    const ResultCase& c = GetParam();
    stage::Node* dialog = open();
    dialog->retain();
    float until = c.lifetime > 0 ? c.lifetime : 30.0f;
    harness.advanceSeconds(until - 2.0f / 60.0f);
    EXPECT_EQ(dialog->getParent(), scene) << "gone early";
    harness.advanceSeconds(2.0f / 60.0f + 3.0f / 60.0f);  // the removal comes within a few frames
    EXPECT_EQ(dialog->getParent() == nullptr, c.lifetime > 0);
    dialog->release();
}

TEST_P(ResultDialogTest, PlaysItsSoundsAndSendsItsMessagesAsItOpens) {
    const ResultCase& c = GetParam();
    open();
    harness.stepFrames(2);
    std::vector<std::string> played = effects(), expected = c.sounds;
    std::sort(played.begin(), played.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(played, expected);
    const std::vector<ScriptedHost::Envelope> messages = host->sent();
    ASSERT_EQ(messages.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
        const ScriptedHost::Envelope& sent = messages[i];
        EXPECT_EQ(sent.name, c.messages[i].name);
        EXPECT_EQ(sent.params[c.messages[i].key].asString(), c.messages[i].value) << sent.text;
    }
    EXPECT_EQ(missingAssets(), std::vector<std::string>());
}

TEST_P(ResultDialogTest, SwallowsTouchesMeantForTheSceneWhileShown) {
    const ResultCase& c = GetParam();
    stage::Node* dialog = open();
    dialog->retain();
    harness.advanceSeconds(0.6f);
    harness.tap(stage::Vec2(200, 150));
    EXPECT_EQ(below, 0);
    // A celebration that leaves by itself lets the scene be touched again once gone.
    if (c.lifetime > 0) {
        harness.advanceSeconds(c.lifetime);
        harness.tap(stage::Vec2(200, 150));
        EXPECT_EQ(below, 1);
    }
    dialog->release();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ResultDialogTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

}  // namespace
