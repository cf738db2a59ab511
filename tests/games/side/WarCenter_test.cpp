/*
 * Puts record texts into the store, lets the war centre read them and compares what it then holds
 * and saves. A sound record is taken over and written back byte for byte to both the store and the
 * defaults. A damaged one is refused as a whole, and a fresh road takes its place and is saved at
 * once. The centre is a single shared instance, so its tests go through readStored, which makes it
 * read again. The last test works on the record's reader and writer alone.
 */
#include "games/war/WarCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SideFixture.h"
#include "WarRecordText.h"
#include "stage/platform/UserDefault.h"

namespace {

using wartext::RecordFields;
using wartext::recordText;

// An existing record, as an earlier run saved it: road 2, token on the second enemy's cell.
const char* const kExisting =
    R"({"cur_pos":"8","cur_road":"{\"evils\":[\"{\\\"cost\\\":\\\"1200\\\",\\\"id\\\":\\\"2\\\",\\\"pos\\\":\\\"4\\\",\\\"remain_exp\\\":\\\"0\\\",\\\"road\\\":\\\"0\\\",\\\"total_exp\\\":\\\"100\\\"}\\n\",\"{\\\"cost\\\":\\\"81000\\\",\\\"id\\\":\\\"5\\\",\\\"pos\\\":\\\"8\\\",\\\"remain_exp\\\":\\\"37\\\",\\\"road\\\":\\\"0\\\",\\\"total_exp\\\":\\\"100\\\"}\\n\",\"{\\\"cost\\\":\\\"0\\\",\\\"id\\\":\\\"1\\\",\\\"pos\\\":\\\"12\\\",\\\"remain_exp\\\":\\\"100\\\",\\\"road\\\":\\\"0\\\",\\\"total_exp\\\":\\\"100\\\"}\\n\"],\"id\":\"2\"}\n","cur_status":"2"}
)";

class WarCenterTest : public SideFixture {
  protected:
    // The order matters: the instance is fetched first because its first use reads whatever is
    // stored, then the text is put in, and the log is emptied so that only messages of the second
    // read are found.
    WarCenter* readStored(const std::string& text) {
        WarCenter* war = WarCenter::getInstance();  // reads once on first use
        UserDefaultSQL::getInstance()->setStringForKey("war", text);
        logs->clear();
        war->read();
        return war;
    }
    std::string storedText() { return UserDefaultSQL::getInstance()->getStringForKey("war", ""); }
    std::string defaultsText() { return stage::UserDefault::getInstance()->getStringForKey("war", ""); }

    // The function returns nothing, which lets it use ASSERT for the size before the elements are
    // read.
    void expectFreshRoad(WarCenter* war) {
        EXPECT_EQ(war->getRoad().getID(), 1);
        EXPECT_EQ(war->getCurPos(), 1);
        EXPECT_EQ(war->getCurStatus(), 1);
        std::set<int> kinds;
        const std::vector<Evil>& evils = war->getRoad().evils();
        ASSERT_EQ(evils.size(), 3u);
        for (size_t i = 0; i < evils.size(); ++i) {
            // The enemies stand on cells 4, 8 and 12 for i of 0, 1 and 2.
            EXPECT_EQ(evils[i].pos, 4 * static_cast<int>(i + 1));
            EXPECT_EQ(evils[i].remain_exp, 100);
            EXPECT_EQ(evils[i].cost, 0);
            EXPECT_GE(evils[i].id, 1);
            EXPECT_LE(evils[i].id, 6);
            kinds.insert(evils[i].id);
        }
        // A set drops duplicates, so three members mean three different kinds.
        EXPECT_EQ(kinds.size(), 3u);
    }
};

TEST_F(WarCenterTest, FreshStartSavesTheCompactTextInBothStores) {
    WarCenter* war = readStored("");
    EXPECT_TRUE(logged("swar is empty, read fail"));
    expectFreshRoad(war);
    RecordFields fields;
    // The kinds are drawn at random and have to be copied from the centre; the other fields of a
    // fresh road are the defaults of RecordFields.
    for (size_t i = 0; i < 3; ++i) fields.evils[i].id = std::to_string(war->getRoad().evils()[i].id);
    const std::string expected = recordText(fields);
    EXPECT_EQ(storedText(), expected);
    EXPECT_EQ(defaultsText(), expected);
    // The saved text ends in a line break that the log leaves out, so the last character is cut
    // off.
    EXPECT_TRUE(logged("war save:" + expected.substr(0, expected.size() - 1)));
}

TEST_F(WarCenterTest, ExistingRecordReadsAndIsSavedBackByteForByte) {
    WarCenter* war = readStored(kExisting);
    EXPECT_FALSE(logged("refused"));
    EXPECT_EQ(war->getRoad().getID(), 2);
    EXPECT_EQ(war->getCurPos(), 8);
    EXPECT_EQ(war->getCurStatus(), 2);
    const std::vector<Evil>& evils = war->getRoad().evils();
    EXPECT_EQ(evils[0].id, 2);
    // The first enemy is beaten with 0 remaining and the token stands on the second, which has 37
    // of its 100 left.
    EXPECT_EQ(evils[0].remain_exp, 0);
    EXPECT_EQ(evils[1].cost, 81000);
    EXPECT_EQ(evils[1].remain_exp, 37);
    EXPECT_EQ(war->getRoad().cellPosition(8), stage::Vec2(55.5f, 1028 - 372.5f));
    war->save();
    // Comparing the whole text also fixes the order of the members, the nested escapes and the
    // line breaks, which field checks would miss.
    EXPECT_EQ(storedText(), kExisting);
    EXPECT_EQ(defaultsText(), kExisting);
}

TEST_F(WarCenterTest, BeforeTheTransferTheRecordComesFromTheDefaults) {
    RecordFields fields;
    fields.pos = "6";
    // The fixture sets this value to 2, with which the record is read from the store. At 1 the
    // defaults are read instead, and the store's text is left empty so that position 6 can only
    // come from them.
    UserDefaultSQL::getInstance()->setIntegerForKey("transfers", 1);
    stage::UserDefault::getInstance()->setStringForKey("war", recordText(fields));
    WarCenter* war = readStored("");
    EXPECT_EQ(war->getCurPos(), 6);
}

// A case with neither an edit nor a raw text is the trailing garbage one, which is built in the
// loop from a sound record.
struct Damage {
    const char* name;
    std::function<void(RecordFields&)> edit;  // applied to a sound record
    const char* raw;                          // or the whole text, when edit is empty
};

TEST_F(WarCenterTest, DamagedRecordsStartAFreshRoadAndSaveIt) {
    const Damage cases[] = {
        {"not json", nullptr, "war!"},
        {"a list", nullptr, "[]\n"},
        {"trailing garbage", nullptr, nullptr},
        {"numbers not texts", nullptr, R"({"cur_pos":1,"cur_road":"{}","cur_status":"1"})"},
        {"road not a text", nullptr, R"({"cur_pos":"1","cur_road":{"id":"1"},"cur_status":"1"})"},
        {"road not a record", nullptr, R"({"cur_pos":"1","cur_road":"[1,2]","cur_status":"1"})"},
        {"no members", nullptr, "{}\n"},
        {"road 0", [](RecordFields& r) { r.roadId = "0"; }, nullptr},
        {"road 4", [](RecordFields& r) { r.roadId = "4"; }, nullptr},
        {"position 0", [](RecordFields& r) { r.pos = "0"; }, nullptr},
        {"position 13", [](RecordFields& r) { r.pos = "13"; }, nullptr},
        {"position beyond 64 bits", [](RecordFields& r) { r.pos = "99999999999999999999999"; }, nullptr},
        {"position with text after", [](RecordFields& r) { r.pos = "3x"; }, nullptr},
        {"position empty", [](RecordFields& r) { r.pos = ""; }, nullptr},
        {"status 0", [](RecordFields& r) { r.status = "0"; }, nullptr},
        {"status 3", [](RecordFields& r) { r.status = "3"; }, nullptr},
        {"two evils", [](RecordFields& r) { r.evils.pop_back(); }, nullptr},
        {"four evils",
         [](RecordFields& r) {
             // The two values are a kind and a cell. Cell 12 is the last of the road, so a fourth
             // enemy has no cell of its own to stand on.
             r.evils.push_back({"4", "12"});
         },
         nullptr},
        {"no evils", [](RecordFields& r) { r.evils.clear(); }, nullptr},
        {"evil on cell 5", [](RecordFields& r) { r.evils[0].pos = "5"; }, nullptr},
        {"evils out of order", [](RecordFields& r) { std::swap(r.evils[0].pos, r.evils[1].pos); }, nullptr},
        {"two evils of one kind", [](RecordFields& r) { r.evils[2].id = "1"; }, nullptr},
        {"evil kind 0", [](RecordFields& r) { r.evils[1].id = "0"; }, nullptr},
        {"evil kind 7", [](RecordFields& r) { r.evils[1].id = "7"; }, nullptr},
        {"total 99", [](RecordFields& r) { r.evils[0].total = "99"; }, nullptr},
        {"remaining 101", [](RecordFields& r) { r.evils[0].remain = "101"; }, nullptr},
        {"remaining -1", [](RecordFields& r) { r.evils[0].remain = "-1"; }, nullptr},
        {"cost negative", [](RecordFields& r) { r.evils[1].cost = "-5"; }, nullptr},
        {"cost beyond the cap", [](RecordFields& r) { r.evils[1].cost = "9000000000000000000"; }, nullptr},
        {"evil on road 1", [](RecordFields& r) { r.evils[0].road = "1"; }, nullptr},
        {"last evil dead", [](RecordFields& r) { r.evils[2].remain = "0"; }, nullptr},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // An edit changes one thing in an otherwise sound record, so the refusal can be put down
        // to that field. An empty std::function tests as false and lets the raw text be used.
        if (c.edit) {
            RecordFields fields;
            c.edit(fields);
            text = recordText(fields);
        } else if (c.raw) {
            text = c.raw;
        } else {
            // The first object is complete and valid; only what follows it makes the text wrong,
            // so a reader that stops at the first closing brace would accept it.
            text = recordText(RecordFields()) + "{}";
        }
        WarCenter* war = readStored(text);
        EXPECT_TRUE(logged("war record refused")) << text;
        expectFreshRoad(war);
        // The fresh road is what the store holds now, and it reads back.
        const std::string saved = storedText();
        // Refusing is not enough: the damaged text must be gone from the store, or the next start
        // would meet it again.
        EXPECT_NE(saved, text);
        WarState back;
        std::string why;
        // The reader is called directly, as the centre would hide a bad saved text by starting yet
        // another road.
        EXPECT_TRUE(WarRecord::read(saved, &back, &why)) << why;
        EXPECT_EQ(defaultsText(), saved);
    }
}

// The counterpart of the damaged cases: position 12 is kept where 13 is refused, and road 3 where
// 4 is.
TEST_F(WarCenterTest, SoundRecordsAtTheEdgesAreKept) {
    const std::function<void(RecordFields&)> edges[] = {
        [](RecordFields& r) { r.pos = "12"; },
        [](RecordFields& r) { r.roadId = "3"; },
        [](RecordFields& r) { r.status = "2"; },
        [](RecordFields& r) {
            // An enemy other than the last may have 0 remaining, and 1 is the least that a living
            // one can have.
            r.evils[0].remain = "0";
            r.evils[1].remain = "1";
            // This cost is under the cap. The refused 9000000000000000000 still fits in 64 signed
            // bits, so it is the cap that stops it and not an overflow.
            r.evils[1].cost = "1000000000000";
        },
        [](RecordFields& r) {
            // The cells must rise, but the kinds may come in any order, here 6, 5 and 4.
            r.evils = {{"6", "4"}, {"5", "8"}, {"4", "12"}};
        },
    };
    for (const auto& edit : edges) {
        RecordFields fields;
        edit(fields);
        const std::string text = recordText(fields);
        WarCenter* war = readStored(text);
        EXPECT_FALSE(logged("refused")) << text;
        war->save();
        EXPECT_EQ(storedText(), text);
    }
}

}  // namespace

namespace {

// A short form of the record reader's fuzz run: random damage to a sound record either is refused or
// reads as a record that writes back to a text reading the same.
TEST(WarRecordDamage, RandomEditsAreRefusedOrReadBackTheSame) {
    // A fixed seed gives the same edits in each run, so a failing text can be produced again.
    srand48(2024);
    const std::string sound = kExisting;
    // The characters come from the record's own format, so an edit is likely to hit its structure
    // or a number rather than merely add a foreign letter.
    const std::string alphabet = "0123456789-\"\\{}[],:n ";
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = sound;
        const int edits = 1 + static_cast<int>(lrand48() % 3);
        // The check for an empty text guards the remainder below, which would divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            // The position is below the size, so an insertion goes in front of an existing
            // character and nothing is added at the very end.
            const size_t at = static_cast<size_t>(lrand48()) % text.size();
            const char c = alphabet[static_cast<size_t>(lrand48()) % alphabet.size()];
            switch (lrand48() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                default:
                    text.erase(at, 1);
                    break;
            }
        }
        WarState state;
        std::string why;
        // A refusal is a good outcome for a damaged text; only the accepted ones have to pass the
        // round trip.
        if (!WarRecord::read(text, &state, &why)) continue;
        ++accepted;
        const std::string written = WarRecord::write(state);
        WarState again;
        ASSERT_TRUE(WarRecord::read(written, &again, &why)) << text;
        // The second writing is compared with the first, not with the edited text, which need not
        // be in the writer's own form.
        EXPECT_EQ(WarRecord::write(again), written);
    }
    // Without this, a reader that refused everything would pass, since the loop would never reach
    // its checks.
    EXPECT_GT(accepted, 0);  // some edits (a digit of a cost) leave a sound record
}

}  // namespace
