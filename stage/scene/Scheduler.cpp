/*
 * Runs per-frame updates and keyed timers from lists that own the entries, while a map from target
 * address to record holds plain pointers into them for lookup, pausing and removal. Each frame,
 * update() walks the priority-sorted updates, then the timers in the order they were added.
 * Callbacks may change the schedule during that walk, so removal only flags an entry and unlinks
 * it from its record, and new updates wait in a pending list. Once the walk is over, pending
 * updates are merged and flagged entries destroyed; outside a frame both happen immediately.
 */
#include "stage/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "stage/base/Duration.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/base/Ref.h"
#include "stage/scene/Node.h"

namespace stage {

Scheduler::~Scheduler() = default;

// Creates an empty record when the target has none, so only the scheduling paths use it; the
// others call find and leave unknown targets unrecorded. The reference survives later insertions,
// because unordered_map does not move its elements when it rehashes.
Scheduler::Target& Scheduler::targetRecord(void* target) {
    return _targets[target];
}

// With a plain pointer there is nothing to retain, so the caller must unschedule before anything
// the callback uses is destroyed.
void Scheduler::schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    addTimer(std::move(callback), target, nullptr, interval, repeat, delay, paused, key);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    addTimer(std::move(callback), target, target, interval, repeat, delay, paused, key);
}

void Scheduler::addTimer(std::function<void(float)> callback, void* target, Ref* keepAlive, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    // Tested before the unschedule below, so an empty callback leaves an existing entry under this
    // key running.
    if (!callback) return;
    unschedule(key, target);  // a key scheduled again replaces its entry
    Target& record = targetRecord(target);
    record.paused = paused;
    // A target has one paused state: the flag of the newest call also overrides that of its
    // earlier timers and its update.
    for (Timer* timer : record.timers) timer->paused = paused;
    if (record.update) record.update->paused = paused;

    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->keepAlive = keepAlive;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = checkedDuration(interval, "scheduler interval");
    timer->delay = checkedDuration(delay, "scheduler delay");
    timer->useDelay = timer->delay > 0.0;
    timer->repeat = repeat;
    timer->paused = paused;
    // A timer added during a frame carries the current tick, which runTimers skips. One added
    // between frames gets an older tick and starts counting in the next update; at tick 0 the
    // unsigned value wraps, which still differs from the next tick, 1.
    timer->addedTick = _updating ? _tick : _tick - 1;
    record.timers.push_back(timer.get());
    _timers.push_back(std::move(timer));
}

void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed) return;
    timer->removed = true;
    auto it = _targets.find(timer->target);
    if (it != _targets.end()) {
        auto& list = it->second.timers;
        list.erase(std::remove(list.begin(), list.end(), timer), list.end());
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (Timer* timer : it->second.timers) {
        if (timer->key == key) {
            removeTimer(timer);
            // removeTimer has just erased from the list being iterated, so the loop must not go
            // on. One match is enough, as keys are unique per target.
            break;
        }
    }
    // During a frame the sweep has to wait: it would shift the lists under the running loops and
    // could destroy the callback that is making this call.
    if (!_updating) sweep();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    // A copy, because removeTimer erases from the record's own list.
    std::vector<Timer*> timers = it->second.timers;
    for (Timer* timer : timers) removeTimer(timer);
    if (it->second.update) removeUpdate(it->second.update);
    _targets.erase(target);
    if (!_updating) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : _timers) timer->removed = true;
    for (auto& entry : _updates) entry->removed = true;
    for (auto& entry : _pendingUpdates) entry->removed = true;
    _targets.clear();
    if (!_updating) sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return false;
    for (const Timer* timer : it->second.timers)
        if (timer->key == key) return true;
    return false;
}

// Acts on an existing entry only, so call it after schedule. Scheduling the key again builds a new
// timer, which is not quiet.
void Scheduler::setQuiet(const std::string& key, void* target, bool quiet) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (Timer* timer : it->second.timers)
        if (timer->key == key) timer->quiet = quiet;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    addUpdate([target](float dt) { target->update(dt); }, target, target, priority, paused);
}

void Scheduler::scheduleUpdate(std::function<void(float)> callback, void* target, int priority, bool paused) {
    addUpdate(std::move(callback), target, nullptr, priority, paused);
}

void Scheduler::addUpdate(std::function<void(float)> callback, void* target, Ref* keepAlive, int priority,
                          bool paused) {
    if (!callback) return;
    Target& record = targetRecord(target);
    // To change the callback or priority, unschedule the update first.
    if (record.update) {
        // Already updated every frame; only the paused state follows the call.
        record.update->paused = paused;
        return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->keepAlive = keepAlive;
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->paused = paused;
    record.update = entry.get();
    // Inserting into the running list would shift it under the loop; new entries join after the frame.
    _pendingUpdates.push_back(std::move(entry));
    if (!_updating) mergePendingUpdates();
}

void Scheduler::mergePendingUpdates() {
    for (auto& entry : _pendingUpdates) {
        if (entry->removed) continue;
        // upper_bound places an entry after those of equal priority, so ties run in the order they
        // were added: a new 0 joining 0, 0, 5 goes in third place.
        auto pos = std::upper_bound(
            _updates.begin(), _updates.end(), entry->priority,
            [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
        _updates.insert(pos, std::move(entry));
    }
    _pendingUpdates.clear();
}

// Clearing the record's pointer at once lets the target schedule a fresh update in the same frame,
// while the flagged entry stays in its list until the sweep.
void Scheduler::removeUpdate(UpdateEntry* entry) {
    entry->removed = true;
    auto it = _targets.find(entry->target);
    if (it != _targets.end() && it->second.update == entry) it->second.update = nullptr;
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second.update) return;
    removeUpdate(it->second.update);
    if (!_updating) sweep();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.update != nullptr;
}

// Paused timers keep their elapsed time. A target without a record is not remembered as paused;
// its next schedule call brings its own flag.
void Scheduler::pauseTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = true;
    for (Timer* timer : it->second.timers) timer->paused = true;
    if (it->second.update) it->second.update->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    for (Timer* timer : it->second.timers) timer->paused = false;
    if (it->second.update) it->second.update->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

// Touches none of the tables here, which have no lock of their own.
void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    MainThreadQueue::getInstance().post(std::move(function));
}

void Scheduler::update(float dt) {
    // Advanced before any callback runs, so timers added by updates as well as by other timers
    // carry this frame's tick.
    ++_tick;
    _updating = true;
    _callbacksRun = 0;
    runUpdates(dt);
    runTimers(dt);
    _updating = false;
    mergePendingUpdates();
    sweep();
}

void Scheduler::runUpdates(float dt) {
    // The list keeps its length during the loop, since additions and removals are deferred. The
    // flags are read as each entry comes up, so an earlier callback can still stop or pause a
    // later one.
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry* entry = _updates[i].get();
        if (entry->removed || entry->paused) continue;
        RefGuard keep(entry->keepAlive);
        if (entry->priority != PRIORITY_SYSTEM) ++_callbacksRun;
        entry->callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers appended during the loop carry this tick and wait for the next frame.
    for (size_t i = 0; i < _timers.size(); ++i) {
        // Callbacks may append and reallocate the vector, but the timer itself is a separate heap
        // object and does not move.
        Timer* timer = _timers[i].get();
        if (timer->removed || timer->paused || timer->addedTick == _tick) continue;
        timer->elapsed += dt;
        double due = timer->useDelay ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeTolerance >= due) fire(timer);
    }
}

void Scheduler::fire(Timer* timer) {
    double due = timer->useDelay ? timer->delay : timer->interval;
    // Read before elapsed is reset below; otherwise the callback would receive the remainder.
    float sinceLast = static_cast<float>(timer->elapsed);
    timer->elapsed = leftOver(timer->elapsed, due, timer->interval);
    timer->useDelay = false;
    // Compared before the count goes up: with repeat 2 the counts seen are 0, 1 and 2, so the
    // third call is the last.
    bool last = timer->repeat != REPEAT_FOREVER && timer->timesFired >= timer->repeat;
    ++timer->timesFired;
    // Out of the tables before the call, so the callback can schedule the same key again.
    if (last) removeTimer(timer);
    RefGuard keep(timer->keepAlive);
    if (!timer->quiet) ++_callbacksRun;
    // Even a timer already removed is still alive here, because the sweep waits for the end of the
    // frame.
    timer->callback(sinceLast);
}

double Scheduler::leftOver(double elapsed, double due, double interval) {
    // The time past the due mark counts towards the next interval (not the delay), so a repeating
    // callback does not drift. A firing within the tolerance lands exactly on its mark: float frame
    // times summed may fall a hair short, and that hair must neither fire the next frame too nor add up.
    double rest = elapsed - due;
    // With interval 0.5, firing at 0.52 carries 0.02 over, so 0.48 more is needed. An interval of
    // 0 returns here, before fmod could divide by it. In a longer frame, 1.3 elapsed leaves 0.8
    // past the mark, which fmod cuts to 0.3.
    if (std::fabs(rest) <= kTimeTolerance || interval <= 0.0) return 0.0;
    // At most one firing per frame: a frame longer than the interval keeps only its remainder.
    if (rest + kTimeTolerance >= interval) rest = std::fmod(rest + kTimeTolerance, interval) - kTimeTolerance;
    // Taking the tolerance off again can leave a tiny negative value just short of a mark; it
    // counts as exactly on it.
    return std::fabs(rest) <= kTimeTolerance ? 0.0 : rest;
}

// Records point into these lists, so an entry must be unlinked from its record before it is
// flagged and swept. remove_if keeps the survivors in order, which preserves priority and
// scheduling order.
void Scheduler::sweep() {
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [](const std::unique_ptr<Timer>& timer) { return timer->removed; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const std::unique_ptr<UpdateEntry>& entry) { return entry->removed; }),
                   _updates.end());
}

}  // namespace stage
