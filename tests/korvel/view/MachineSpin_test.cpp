/*
 * Runs a slot machine view through complete spins on simulated time and checks when its reels
 * land, what they then show and what the game is told. A test typically builds the view with
 * makeMachine, fixes the symbols through debugSpin, starts with spin and lets landed or
 * landingTimes step the frames until the reels are at rest. A finished spin adds one entry to
 * reports, so the size of that list shows both that the spin ended and that it was reported once.
 * A new spin is accepted only after the previous one was reported or abandoned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "korvel/view/PaylineView.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "korvel/view/SymbolView.h"
#include "stage/scene/LayerColor.h"
#include "tests/korvel/view/MachineFixture.h"

namespace machine_view_test {
namespace {

constexpr float kTolerance = 2.5f * kFrame;

// One spin to try. Each string in reels lists the codes of one reel from top to bottom, and
// landings holds the expected time of the reel at the same index.
struct LandingCase {
    const char* name;
    std::vector<std::string> reels;
    std::vector<float> landings;  // seconds after the spin
};

// googletest finds this by argument lookup, so it has to stay in the namespace of LandingCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class LandingTimes : public MachineTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTimes, ReelsLandOneAfterAnother) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin(GetParam().reels)), 0);
    std::vector<float> times = landingTimes(view);
    // Fatal on purpose: the loop below indexes landings with k and must not run past its end.
    ASSERT_EQ(times.size(), GetParam().landings.size());
    for (size_t k = 0; k < times.size(); ++k)
        EXPECT_NEAR(times[k], GetParam().landings[k], kTolerance) << "reel " << k;
    ASSERT_TRUE(landed(view));
    EXPECT_EQ(reports.size(), 1u);
}

// Plain landings start at 4 s and follow 0.2 s apart, so reel 3 is due at 4.0 + 3 * 0.2 = 4.6. A
// 12 or 13 on an earlier reel moves only the last landing, to 4.8 + 7 = 11.8.
INSTANTIATE_TEST_SUITE_P(
    Spins, LandingTimes,
    ::testing::Values(LandingCase{"plain",
                                  {"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "1,2,3,4"},
                                  {4.0f, 4.2f, 4.4f, 4.6f, 4.8f}},
                      // A scatter on reels 0 to 3 makes the last reel roll fast for 7 more seconds.
                      LandingCase{"scatter",
                                  {"12,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "1,2,3,4"},
                                  {4.0f, 4.2f, 4.4f, 4.6f, 11.8f}},
                      LandingCase{"bonus",
                                  {"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,13,7,8", "1,2,3,4"},
                                  {4.0f, 4.2f, 4.4f, 4.6f, 11.8f}},
                      // On the last reel itself a scatter anticipates nothing.
                      LandingCase{"last reel only",
                                  {"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "12,2,3,4"},
                                  {4.0f, 4.2f, 4.4f, 4.6f, 4.8f}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) {
        // googletest allows no spaces in a parameter name, so "last reel only" becomes
        // last_reel_only.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(MachineTest, AnticipatingReelDoublesItsSpeedWithSoundAndEffect) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin({"12,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "1,2,3,4"})), 0);
    ReelRollDown* last = view->reel_views.back();
    // At 5 s reels 0 to 3 are down, the fourth since 4.6 s, and the last one is in its 7 extra
    // seconds. This samples the fast roll, at 2 * 108 = 216.
    harness.advanceSeconds(5.0f);
    EXPECT_FLOAT_EQ(last->max_speed, 216.f);
    EXPECT_FLOAT_EQ(last->speed, 216.f);
    EXPECT_NE(last->getChildByTag(ReelRollDown::kSpeedEffectTag), nullptr);
    auto plays = audio->recordsOf(stage::AudioRecord::Kind::PlayEffect);
    EXPECT_EQ(std::count_if(plays.begin(), plays.end(),
                            [](const stage::AudioRecord& r) { return r.name == "sfx/stop_speed.mp3"; }),
              1);
    EXPECT_FLOAT_EQ(view->reel_views[0]->max_speed, 108.f) << "only the last reel speeds up";
    ASSERT_TRUE(landed(view));
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(last->getChildByTag(ReelRollDown::kSpeedEffectTag), nullptr)
        << "the effect fades out after landing";
    // Five stops against a single speed effect played: a landing issues the stop whether or not
    // its reel was ever sped up.
    EXPECT_EQ(audio->recordsOf(stage::AudioRecord::Kind::StopEffect).size(), 5u)
        << "every landing stops its speed effect";
}

TEST_F(MachineTest, StopLandsReelsATenthApartAndReportsOnce) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin({"12,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "1,2,3,4"})), 0);
    view->stop();
    // No frame passes between stop and this call, so the times count from the stop and reel 3 is
    // due at 0.3 s. The 12 on reel 0 would otherwise keep the last reel rolling until 11.8 s; stop
    // overrides that wait too.
    std::vector<float> times = landingTimes(view);
    for (size_t k = 0; k < times.size(); ++k) EXPECT_NEAR(times[k], 0.1f * k, kTolerance) << "reel " << k;
    ASSERT_TRUE(landed(view));
    view->stop();  // landed reels ignore it
    harness.advanceSeconds(3.f);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(MachineTest, ReportArrivesOnceAfterTheLastReelWithRequestAndResult) {
    SlotMachineRollDown* view = makeMachine();
    korvel::wwSpinConf request = debugSpin({"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "1,2,3,4"});
    request.bet = 7;
    request.type = 2;
    ASSERT_EQ(view->spin(request), 0);
    // At the frame of the report every reel has landed and settled on its target.
    std::vector<size_t> settledAtReport;
    ASSERT_TRUE(stepUntil([&] { return !reports.empty(); }));
    // A rolling reel also keeps the node that is entering, so exactly 4 one-cell nodes mean it has
    // dropped everything except its target.
    for (ReelRollDown* reel : view->reel_views) settledAtReport.push_back(reel->symbol_nodes.size());
    EXPECT_EQ(settledAtReport, std::vector<size_t>(5, 4u));
    // 4.8 s at 60 frames per second is frame 288, when the last reel of a plain spin is due.
    EXPECT_GE(reportFrames[0], static_cast<unsigned>(4.8f * 60.f));
    EXPECT_FALSE(view->spinning);
    for (ReelRollDown* reel : view->reel_views) EXPECT_FALSE(reel->rolling);
    harness.advanceSeconds(5.f);
    ASSERT_EQ(reports.size(), 1u);
    const korvel::wwResultConf& report = reports[0];
    EXPECT_EQ(report.spin.bet, 7);
    EXPECT_EQ(report.spin.type, 2);
    EXPECT_TRUE(report.spin.debug);
    EXPECT_TRUE(report.results.empty());
    EXPECT_EQ(report.result.get_desc(), view->result.get_desc());
    EXPECT_TRUE(logs->contains("result,result,"));
    EXPECT_TRUE(logs->contains("prepare window,window,"));
}

TEST_F(MachineTest, SpinWhileSpinningIsRefusedAndChangesNothing) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin({"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"})), 0);
    harness.advanceSeconds(1.f);
    std::string first = view->result.get_desc();
    // After one second no reel has landed, the first being due at 4 s. A refusal returns 1 and
    // must leave both the result and the stored request alone, because the rolling reels still
    // have to land on the first codes.
    EXPECT_EQ(view->spin(debugSpin({"5,6,7,8", "5,6,7,8", "5,6,7,8", "5,6,7,8", "5,6,7,8"})), 1);
    EXPECT_EQ(view->result.get_desc(), first);
    EXPECT_EQ(view->request.reels[0], "1,2,3,4");
    ASSERT_TRUE(landed(view));
    for (ReelRollDown* reel : view->reel_views)
        EXPECT_EQ(codesOf(reel->symbol_nodes), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(view->spin(debugSpin({"5,6,7,8", "5,6,7,8", "5,6,7,8", "5,6,7,8", "5,6,7,8"})), 0)
        << "accepted again once the report has arrived";
}

// After landing every reel holds exactly its target, top edge at the reel's top, cells stacked.
void expectShowsTarget(ReelRollDown* reel) {
    ASSERT_EQ(codesOf(reel->symbol_nodes), codesOf(reel->target));
    float c = reel->cell();
    // Walks down from the top edge. In a reel 1050 high with cells of 262.5, four one-cell symbols
    // have their tops at 1050, 787.5, 525 and 262.5, and 0 remains. A two-cell symbol takes off
    // 525 at once.
    float top = reel->height();
    for (korvel::SymbolView* node : reel->symbol_nodes) {
        EXPECT_EQ(node->getParent(), reel);
        EXPECT_NEAR(node->getPositionX(), reel->width() / 2, 0.01f);
        EXPECT_NEAR(node->top(), top, 0.05f);
        EXPECT_FLOAT_EQ(node->getScaleY(), 1.f);
        top -= node->symbol.pc * c;
    }
    EXPECT_NEAR(top, 0.f, 0.05f) << "the target fills the reel";
    // Counts only SymbolView children, since a reel can also hold others, such as the speed effect
    // or a debug background.
    size_t symbols = 0;
    for (stage::Node* child : reel->getChildren())
        if (dynamic_cast<korvel::SymbolView*>(child)) ++symbols;
    EXPECT_EQ(symbols, reel->symbol_nodes.size()) << "no node left over";
}

TEST_F(MachineTest, LandedReelsShowTheTargetExactly) {
    for (int machine : {1, 5, 6}) {
        SCOPED_TRACE(machine);
        SlotMachineRollDown* view = makeMachine(machine);
        // This request names no codes, so the outcome is not known beforehand and the expected
        // symbols are read from view->result after landing.
        korvel::wwSpinConf random;
        for (int spin = 0; spin < 3; ++spin) {
            // Reports pile up over the spins. The count taken here makes landed wait for a new
            // report instead of accepting an earlier one.
            size_t before = reports.size();
            ASSERT_EQ(view->spin(random), 0);
            ASSERT_TRUE(landed(view, before));
            for (size_t k = 0; k < view->reel_views.size(); ++k) {
                EXPECT_EQ(codesOf(view->reel_views[k]->target), codesOf(view->result.window.reels[k]));
                expectShowsTarget(view->reel_views[k]);
            }
        }
        view->removeFromParent();
    }
}

TEST_F(MachineTest, DebugRequestLandsOnItsCodes) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin({"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"})), 0);
    ASSERT_TRUE(landed(view));
    for (ReelRollDown* reel : view->reel_views)
        EXPECT_EQ(codesOf(reel->symbol_nodes), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(MachineTest, ShortDebugRequestLeavesTheMissingReelsEmpty) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->spin(debugSpin({"1,2,3,4", "5,6,7,8"})), 0);
    ASSERT_TRUE(landed(view));
    EXPECT_EQ(codesOf(view->reel_views[1]->symbol_nodes), (std::vector<int>{5, 6, 7, 8}));
    // A reel without codes must still finish its roll, otherwise the report, which waits for the
    // last reel, would not arrive.
    EXPECT_TRUE(view->reel_views[4]->symbol_nodes.empty());
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(MachineTest, LayoutPlacesReelsSideBySideUnderTheDimLayer) {
    SlotMachineRollDown* view = makeMachine();
    ASSERT_EQ(view->reel_views.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // Reels are 270 wide with gaps of 5, so their origins lie 275 apart and reel 4 stands at
        // 274 + 4 * 275 = 1374. The dim layer spans five widths and four gaps, 1370.
        EXPECT_FLOAT_EQ(view->reel_views[i]->getPositionX(), 274.f + i * 275.f);
        EXPECT_FLOAT_EQ(view->reel_views[i]->getPositionY(), 140.f);
        EXPECT_EQ(view->reel_views[i]->symbol_nodes.size(), 4u) << "an opening window is shown";
    }
    ASSERT_NE(view->dim_layer, nullptr);
    EXPECT_FALSE(view->dim_layer->isVisible());
    EXPECT_FLOAT_EQ(view->dim_layer->getContentSize().width, 5 * 270.f + 4 * 5.f);
    EXPECT_FLOAT_EQ(view->dim_layer->getContentSize().height, 1050.f);
    EXPECT_EQ(view->dim_layer->getOpacity(), 120);
    const auto& children = view->getChildren();
    // The index in the child list stands for drawing order: the dim layer has to follow the reels
    // to darken them, and the paylines have to follow the dim layer to stay bright.
    auto at = [&](stage::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    EXPECT_GT(at(view->dim_layer), at(view->reel_views.back()));
    EXPECT_GT(at(view->payline_view), at(view->dim_layer));
    EXPECT_EQ(view->conf.payline_colors.size(), 50u);
    // The weights add up to 1, so a grey of 149 scores 149. Pure green at 255 just passes with
    // 149.7, while pure red reaches only 76.2.
    for (const auto& [index, c] : view->conf.payline_colors)  // readable over the dark reel gaps
        EXPECT_GE(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, 149.f) << "line " << index;
    EXPECT_EQ(view->conf.symbols.size(), 13u);
}

}  // namespace
}  // namespace machine_view_test

namespace machine_view_test {
namespace {

// The game refuses to charge the decided result: the machine is idle again at once and nothing of
// the spin happens.
TEST_F(MachineTest, ARefusedChargeAbandonsTheSpin) {
    std::vector<korvel::wwResultConf> charged;
    int handled = 0;
    SlotMachineRollDown* view = makeMachine(1, [&](korvel::wwMachineConf& conf) {
        conf.on_charge = [&](const korvel::wwResultConf& report) {
            charged.push_back(report);
            return false;
        };
        conf.special_handlers[13] = [&](const korvel::wwMachineConf::symbol_nodes&) { ++handled; };
    });
    // The 13s on reels 0, 1 and 2 form the one winning combination. A win is needed so that a
    // handler call would show up if the spin went on despite the refusal.
    korvel::wwSpinConf request = debugSpin({"13,1,2,3", "4,13,6,7", "1,2,13,4", "5,6,7,8", "9,9,9,9"});
    request.bet = 20;
    EXPECT_EQ(view->spin(request), SlotMachineRollDown::kSpinAbandoned);
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0].spin.bet, 20);
    EXPECT_EQ(charged[0].result.wicombinations.size(), 1u) << "the charge sees the decided result";
    EXPECT_FALSE(view->spinning);
    // Ten seconds. Had the spin started, its last reel would still be rolling now, because the 13s
    // delay that landing to 11.8 s.
    harness.stepFrames(600);
    for (ReelRollDown* reel : view->reel_views) EXPECT_FALSE(reel->rolling);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(handled, 0);
    // The next spin the game pays for runs as usual.
    charged.clear();
    // The view asks the callback in its own conf, so replacing it there takes effect for the next
    // spin. handled then becomes 1, not 3: the handler runs once for the rule, not once per
    // symbol.
    view->conf.on_charge = [](const korvel::wwResultConf&) { return true; };
    EXPECT_EQ(view->spin(request), SlotMachineRollDown::kSpinAccepted);
    EXPECT_TRUE(landed(view));
    EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace machine_view_test
