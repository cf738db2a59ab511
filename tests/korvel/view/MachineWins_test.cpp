/*
 * Checks what a spin leads to once its reels have landed. Special handlers run first, then the
 * report goes out, and half a second after landing the winning lines start to be drawn, one every
 * 3 s. That presentation is delayed work, so several tests start another spin at different
 * moments, even from inside the report, and watch the log for lines of the old win. The other
 * tests cover finding a node by cell, the landing sounds and the one-row machine, which presents
 * no win lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "korvel/utils2.h"
#include "korvel/view/LookslineView.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "korvel/view/SlotMachineRollDown1Row.h"
#include "korvel/view/SymbolView.h"
#include "stage/scene/LayerColor.h"
#include "tests/korvel/view/MachineFixture.h"

namespace machine_view_test {
namespace {

// Neighbouring reels share no code, so no run of equal symbols can cross from one reel to the
// next.
const std::vector<std::string> kNoWin = {"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "1,2,3,4"};
// Identical reels fill each row with a single symbol, which gives several winning lines at once.
const std::vector<std::string> kManyWins = {"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"};

TEST_F(MachineTest, SpecialHandlersGetTheirRuleNodesSmallestCodeFirstBeforeTheReport) {
    std::vector<std::string> events;
    std::vector<std::vector<stage::Node*>> received;
    SlotMachineRollDown* view = makeMachine(
        1,
        [&](korvel::wwMachineConf& conf) {
            for (int code : {11, 12}) {
                // code is captured by value because the loop variable is gone by the time the
                // handler runs. The two vectors are captured by reference and collect the calls in
                // order.
                conf.special_handlers[code] = [&, code](const korvel::wwMachineConf::symbol_nodes& nodes) {
                    events.push_back("handler " + std::to_string(code));
                    received.push_back(nodes);
                };
            }
            // The callback already in place is kept and called from the new one, so the report is
            // still recorded in reports while events notes its position after the handlers.
            auto report = conf.on_result;
            conf.on_result = [&events, report](const korvel::wwResultConf& r) {
                events.push_back("report");
                report(r);
            };
        },
        // Rules met in reverse configuration order must still reach the game by code.
        [](korvel::engine& e) { std::reverse(e.parser.wicombs.begin(), e.parser.wicombs.end()); });
    // Three scatters (12), one experience symbol (11), three bonus symbols (13, no handler).
    ASSERT_EQ(view->spin(debugSpin({"13,12,1,2", "11,12,3,4", "13,5,12,6", "13,1,2,3", "5,6,7,8"})), 0);
    ASSERT_TRUE(landed(view));
    EXPECT_EQ(events, (std::vector<std::string>{"handler 11", "handler 12", "report"}));
    ASSERT_EQ(received.size(), 2u);
    ASSERT_EQ(received[0].size(), 1u);
    // The comparison is by pointer: handlers receive the very nodes standing on the reels, not
    // copies. The scatters arrive in reel order, at rows 1, 1 and 2.
    EXPECT_EQ(received[0][0], view->reel_views[1]->symbol_nodes[0]);
    ASSERT_EQ(received[1].size(), 3u);
    std::vector<stage::Node*> scatters = {view->reel_views[0]->symbol_nodes[1],
                                          view->reel_views[1]->symbol_nodes[1],
                                          view->reel_views[2]->symbol_nodes[2]};
    EXPECT_EQ(received[1], scatters);
    for (stage::Node* node : received[1]) EXPECT_EQ(static_cast<korvel::SymbolView*>(node)->symbol.code, 12);
}

TEST_F(MachineTest, PayingLinesArePresentedHalfASecondThenEveryThreeSecondsInPayoutOrder) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin(kManyWins)), 0);
    ASSERT_TRUE(landed(view));
    std::vector<std::string> expected;
    for (const korvel::outcome& o : view->result.outcomes)
        if (o.is_win) expected.push_back(">>draw payline:" + korvel::utils2::vint_2_str(o.payline));
    // At least three lines are required so that the 3 s interval is measured more than once. It
    // also guarantees the two outcomes compared below.
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(view->win_lines.size(), expected.size());
    EXPECT_GE(view->result.outcomes[0].payout, view->result.outcomes[1].payout);

    // Remembers the length of the log, so that the later search looks only at lines written during
    // the presentation.
    size_t before = logs->lines().size();
    // The window ends one second after the last line is due. Three lines come at 0.5, 3.5 and 6.5
    // s, giving a window of 7.5 s.
    std::vector<float> times = logTimes(">>draw payline:", 0.5f + 3.f * (expected.size() - 1) + 1.f);
    ASSERT_EQ(times.size(), expected.size()) << "each line once";
    for (size_t k = 0; k < times.size(); ++k)
        EXPECT_NEAR(times[k], 0.5f + 3.f * k, 1.5f * kFrame) << "line " << k;
    std::vector<std::string> drawn;
    std::vector<std::string> lines = logs->lines();
    for (size_t i = before; i < lines.size(); ++i)
        if (lines[i].find(">>draw payline:") != std::string::npos) drawn.push_back(lines[i]);
    EXPECT_EQ(drawn, expected);
    EXPECT_TRUE(view->dim_layer->isVisible());
    EXPECT_EQ(view->win_line_counter, static_cast<int>(expected.size()));
}

TEST_F(MachineTest, NewSpinCancelsTheLinesNotYetPresented) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin(kManyWins)), 0);
    ASSERT_TRUE(landed(view));
    // Two seconds cover the first line at 0.5 s but not the second at 3.5 s, so the new spin
    // interrupts a presentation that still has lines waiting.
    EXPECT_EQ(logTimes(">>draw payline:", 2.f).size(), 1u);
    ASSERT_FALSE(view->looksline_view->copies.empty());
    ASSERT_EQ(view->spin(debugSpin(kNoWin)), 0);
    EXPECT_TRUE(view->looksline_view->copies.empty()) << "a spin clears the highlights";
    EXPECT_TRUE(view->looksline_view->hidden_nodes.empty());
    EXPECT_FALSE(view->dim_layer->isVisible());
    // Twelve seconds outlast the new spin, which lands at 4.8 s, and also the moments at which the
    // next old lines were due. Neither spin may draw anything in that time.
    EXPECT_TRUE(logTimes(">>draw payline:", 12.f).empty());
    EXPECT_FALSE(view->spinning);
    EXPECT_FALSE(view->dim_layer->isVisible());
}

TEST_F(MachineTest, SpinSoonAfterLandingKeepsTheDimLayerHidden) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin(kManyWins)), 0);
    ASSERT_TRUE(landed(view));
    // This spin starts before the half second to the first line has passed, so here nothing has
    // been presented yet and the dimming itself is still pending. The second that follows goes
    // beyond that moment.
    ASSERT_EQ(view->spin(debugSpin(kNoWin)), 0);
    harness.advanceSeconds(1.f);
    EXPECT_FALSE(view->dim_layer->isVisible())
        << "the pending dim of the last win must not cover the rolling reels";
}

TEST_F(MachineTest, SpinStartedFromTheReportIsNotCoveredByTheOldWin) {
    // Declared before makeMachine because the callback captures it by reference. It is read only
    // when a report arrives, and by then it points to the view.
    SlotMachineRollDown* view = nullptr;
    bool respun = false;
    view = makeMachine(1, [&](korvel::wwMachineConf& conf) {
        auto report = conf.on_result;
        conf.on_result = [&, report](const korvel::wwResultConf& r) {
            report(r);
            // Spinning from inside the report is accepted, so the machine must already count as
            // idle when it calls on_result. The respun flag limits this to one extra spin; without
            // it the report of each spin would start another.
            if (!respun) respun = view->spin(debugSpin(kNoWin)) == 0;
        };
    });
    ASSERT_EQ(view->spin(debugSpin(kManyWins)), 0);
    ASSERT_TRUE(stepUntil([&] { return respun; }));
    EXPECT_TRUE(view->spinning);
    // The old win would have drawn lines at 0.5 and 3.5 s. Four seconds include both and end
    // before the new spin lands at 4.8 s.
    EXPECT_TRUE(logTimes(">>draw payline:", 4.f).empty());
    EXPECT_FALSE(view->dim_layer->isVisible());
    // One report is already there, so landed has to wait for the second.
    ASSERT_TRUE(landed(view, 1));
    EXPECT_EQ(reports.size(), 2u);
}

// One lookup and its expected answer. With byPosition the row is an index into the reel's nodes;
// otherwise it counts cells, and a two-cell symbol answers for both of its rows.
struct CellCase {
    int col, row;
    bool byPosition;
    int node;  // index into the column's nodes, -1 for none
};

TEST_F(MachineTest, GetSymbolFindsNodesByPositionOrByCellWithTwoCellSymbols) {
    SlotMachineRollDown* view = makeMachine(6);  // symbol 2 is two cells high
    ASSERT_EQ(view->spin(debugSpin({"2,3,4", "3,2,4", "1,3,4,5", "1,3,4,5", "1,3,4,5"})), 0);
    ASSERT_TRUE(landed(view));
    ASSERT_EQ(codesOf(view->reel_views[0]->symbol_nodes), (std::vector<int>{2, 3, 4}));
    // Column 0 shows 2, 3, 4 with the 2 two cells high: cells 0 and 1 give node 0, cell 2 gives
    // node 1, cell 3 gives node 2. Row 1 is therefore node 0 by cell but node 1 by position. The
    // -1 cases lie past the last cell, past the last node and past the last column.
    const CellCase cases[] = {
        {0, 0, false, 0}, {0, 1, false, 0},  {0, 2, false, 1}, {0, 3, false, 2}, {0, 1, true, 1},
        {0, 2, true, 2},  {1, 1, false, 1},  {1, 2, false, 1}, {1, 3, false, 2}, {0, 4, false, -1},
        {0, 3, true, -1}, {5, 0, false, -1}, {2, 3, false, 3},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "col " << c.col << " row " << c.row << " by position " << c.byPosition);
        korvel::wicombcell cell;
        cell.col = c.col;
        cell.row = c.row;
        korvel::SymbolView* found = view->getSymbol(cell, c.byPosition);
        if (c.node < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_EQ(found, view->reel_views[c.col]->symbol_nodes[c.node]);
        }
    }
    EXPECT_TRUE(logs->contains("can not find ccsymbol at col:0, row:4"));
}

// Reel contents together with the effect names expected, one per reel in landing order.
struct SoundCase {
    const char* name;
    std::vector<std::string> reels;
    std::vector<std::string> landings;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class LandingSound : public MachineTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(LandingSound, ChosenByAnticipationCodeOncePerReel) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin(GetParam().reels)), 0);
    ASSERT_TRUE(landed(view));
    harness.advanceSeconds(1.f);
    std::vector<std::string> landings;
    // The speed effect is skipped because it belongs to the fast roll of the last reel, not to a
    // landing. The scatter case plays it, and it would otherwise add a sixth name.
    for (const stage::AudioRecord& r : audio->recordsOf(stage::AudioRecord::Kind::PlayEffect))
        if (r.name != "sfx/stop_speed.mp3") landings.push_back(r.name);
    EXPECT_EQ(landings, GetParam().landings);
}

INSTANTIATE_TEST_SUITE_P(Reels, LandingSound,
                         ::testing::Values(SoundCase{"plain", kNoWin,
                                                     std::vector<std::string>(5, "sfx/stop1.mp3")},
                                           SoundCase{"scatter",
                                                     {"1,2,3,4", "5,6,7,8", "1,12,3,4", "5,6,7,8", "1,2,3,4"},
                                                     {"sfx/stop1.mp3", "sfx/stop1.mp3", "sfx/stop_sp.mp3",
                                                      "sfx/stop1.mp3", "sfx/stop1.mp3"}},
                                           SoundCase{"bonus on the last reel",
                                                     {"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "13,2,3,4"},
                                                     {"sfx/stop1.mp3", "sfx/stop1.mp3", "sfx/stop1.mp3",
                                                      "sfx/stop1.mp3", "sfx/stop_sp.mp3"}}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(MachineTest, OneRowMachineStartsFromTheRightAndPresentsNoWins) {
    korvel::engine engine;
    ASSERT_TRUE(korvel::machine_config::configure(engine, 0, 1).ok());
    korvel::wwMachineConf conf;
    conf.position = {0.f, 0.f};
    conf.reel_size = {120.f, 120.f};
    conf.spacing = 10.f;
    // Rows and columns come from the engine, so the view lays out the same grid that the engine
    // fills.
    conf.rows = engine.spinner.rows;
    conf.cols = engine.spinner.cols;
    conf.on_result = [this](const korvel::wwResultConf& r) { reports.push_back(r); };
    SlotMachineRollDown1Row* view = SlotMachineRollDown1Row::create();
    view->prepare(engine, conf);
    scene->addChild(view);
    size_t n = view->reel_views.size();
    ASSERT_GE(n, 2u);

    korvel::wwSpinConf request;
    request.bet = 99;
    ASSERT_EQ(view->spin(request), 0);
    // Two frames are enough for the last reel to begin but not its neighbours. Reels start 0.3 s
    // apart from right to left, so with three reels the first one would start at 0.6 s.
    harness.stepFrames(2);
    EXPECT_TRUE(view->reel_views[n - 1]->isScheduled(ReelRollDown::kCheckoutKey))
        << "the last reel starts first";
    EXPECT_FALSE(view->reel_views[0]->isScheduled(ReelRollDown::kCheckoutKey));
    harness.advanceSeconds(0.3f * (n - 1));
    EXPECT_TRUE(view->reel_views[0]->isScheduled(ReelRollDown::kCheckoutKey));

    // The 1.5 s is what a one-row reel takes from its stop to its landing callback, and the report
    // needs all of those callbacks.
    harness.advanceSeconds(5.f + 1.5f + 0.1f);
    for (ReelRollDown* reel : view->reel_views) EXPECT_EQ(codesOf(reel->symbol_nodes), codesOf(reel->target));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].spin.bet, 99) << "the report carries the request";
    // The request fixes no symbols, so a win may or may not occur. When it does, the view only
    // logs that presenting it is not implemented, and win_lines stays empty.
    if (reports[0].result.payout != 0) {
        EXPECT_TRUE(logs->contains("not implemented"));
        EXPECT_TRUE(view->win_lines.empty());
    }
}

}  // namespace
}  // namespace machine_view_test
