/*
 * Turns the outcome of a finished spin into a timed series of events. The result and the game's
 * flags select jobs from a fixed table, the jobs are sorted by priority, and each becomes a
 * delayed action on the target node that dispatches its event code through the director's
 * dispatcher. The timeline lives in the target's actions and not in the handler, so the whole
 * schedule is fixed when handle returns.
 */
#include "games/SpinOverHandler.h"

#include <algorithm>

#include "games/SOHEvent.h"
#include "games/SpinOverNode.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"

namespace {

// The job table: priority, seconds reserved, event code.
const wwSOHJob kStopAutoSpin{0, 0.0f, SOHEvent::STOP_AUTOSPIN};
const wwSOHJob kStopFreeSpin{0, 0.0f, SOHEvent::STOP_FREESPIN};
const wwSOHJob kStopNormalSpin{0, 0.0f, SOHEvent::STOP_NORMALSPIN};
const wwSOHJob kShowFiveAKind{1, 4.0f, SOHEvent::SHOW_FIVEAKIND};
const wwSOHJob kShowMegaWin{2, 6.0f, SOHEvent::SHOW_MEAGAWIN};
const wwSOHJob kShowFreeSpin{3, 3.0f, SOHEvent::SHOW_FREESPIN};
const wwSOHJob kPuzzlePause{9, 3.0f, SOHEvent::PUZZLE_PAUSE};
const wwSOHJob kShowBonusGame{10, 0.0f, SOHEvent::SHOW_BONUSGAME};
// Of the jobs with priority 10, whichever _collect adds first runs first, so a bonus game comes
// before the next spin.
const wwSOHJob kSpinAuto{10, 1.0f, SOHEvent::SPIN_AUTO};
const wwSOHJob kSpinFreeSpin{10, 5.0f, SOHEvent::SPIN_FS};
const wwSOHJob kShowLevelUp{10, 3.0f, SOHEvent::SHOW_LEVELUP};

// The player sees a win for this long before the next automatic or free spin starts.
const float kWinViewTime = 3.0f;
const float kFirstEventTime = 0.5f;

}  // namespace

// The caller must retain the result to keep it, as SpinOverNode does on entering.
SpinOverHandler* SpinOverHandler::create() {
    auto* handler = new SpinOverHandler();
    handler->autorelease();
    return handler;
}

void SpinOverHandler::handle(korvel::wwResultConf result, wwSOHConf conf) {
    std::vector<wwSOHJob> jobs = _collect(result, conf);
    _sort(jobs);
    if (!conf.target) return;  // nothing can time the events
    _schedule(jobs, conf.target, _firstTime(jobs, conf));
}

std::vector<wwSOHJob> SpinOverHandler::_collect(const korvel::wwResultConf& result, const wwSOHConf& conf) {
    const int type = result.spin.type;
    std::vector<wwSOHJob> jobs;
    if (type == korvel::tapped_spin) jobs.push_back(kStopNormalSpin);
    if (conf.fs == 0 && type == korvel::free_spin) jobs.push_back(kStopFreeSpin);
    if (conf.bonus) jobs.push_back(kShowBonusGame);
    if (conf.puzzle) jobs.push_back(kPuzzlePause);
    stage::log("conf.fs:%d, conf.fs_max:%d", conf.fs, conf.fs_max);
    if (conf.fs == conf.fs_max) jobs.push_back(kShowFreeSpin);
    if (conf.fs != 0) jobs.push_back(kSpinFreeSpin);
    if (type != korvel::auto_spin) {
        // During free spins the level-up waits: the game keeps its flag until the series is over.
        if (conf.level_up && conf.fs == 0) jobs.push_back(kShowLevelUp);
    } else if (conf.level_up || conf.stop_auto || conf.bonus || conf.fs == conf.fs_max || conf.puzzle) {
        // Stopping takes the place of the next automatic spin: this branch never adds kSpinAuto.
        jobs.push_back(kStopAutoSpin);
        if (conf.level_up && conf.fs == 0) jobs.push_back(kShowLevelUp);
    } else {
        jobs.push_back(kSpinAuto);
    }
    // Added late but shown early: the sort moves both win displays ahead of the free-spin, pause
    // and next-spin jobs.
    if (conf.mega_win) jobs.push_back(kShowMegaWin);
    if (SpinOverNode::isFiveaKind(result)) {
        stage::log("have 5 a kind in the spin");
        jobs.push_back(kShowFiveAKind);
    }
    return jobs;
}

void SpinOverHandler::_sort(std::vector<wwSOHJob>& jobs) {
    // Stable: jobs of equal priority keep the order in which their conditions were checked.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const wwSOHJob& a, const wwSOHJob& b) { return a.priority < b.priority; });
}

// The longer wait applies only when nothing but the next spin follows a win; any other job starts
// after half a second.
float SpinOverHandler::_firstTime(const std::vector<wwSOHJob>& jobs, const wwSOHConf& conf) {
    bool onlyNextSpin = jobs.size() == 1 &&
                        (jobs.front().code == SOHEvent::SPIN_AUTO || jobs.front().code == SOHEvent::SPIN_FS);
    return onlyNextSpin && conf.won ? kWinViewTime : kFirstEventTime;
}

// With five of a kind, a mega win, the free-spin display and the next free spin due, and a first
// time of 0.5, the events fire at 0.5, 4.5, 10.5 and 13.5 seconds. A job of zero duration shares
// its time with the job after it.
void SpinOverHandler::_schedule(const std::vector<wwSOHJob>& jobs, stage::Node* target, float firstTime) {
    // All sequences start now; each waits for the durations of the jobs before it.
    float eventTime = firstTime;
    for (const wwSOHJob& job : jobs) {
        // Copied because the job list is gone by the time the action runs.
        const int code = job.code;
        stage::Sequence* timed = stage::Sequence::create(
            stage::DelayTime::create(eventTime), stage::CallFunc::create([code]() { _post(code); }), nullptr);
        timed->setTag(kEventTag);
        target->runAction(timed);
        eventTime += job.duration;
    }
}

// The event lives on the stack, so a listener must not keep its pointer after the dispatch.
void SpinOverHandler::_post(int code) {
    SOHEvent event(code);
    stage::log("event:%s", event.getText().c_str());
    stage::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}
