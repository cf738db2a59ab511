#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

class Node;
class Ref;

// Per-frame updates and keyed callbacks, run once per frame by the director.
//
// Order in a frame: update callbacks by priority (the action manager runs first, at PRIORITY_SYSTEM),
// then keyed callbacks in the order they were scheduled. Keys are unique per target.
// - A keyed callback first fires one interval after it was scheduled (or after its delay, when the
//   delay is above 0), then every interval; it fires 1 + repeat times (REPEAT_FOREVER: until
//   unscheduled). The callback receives the time since it last fired.
// - Scheduling under a key that is already scheduled replaces the entry (restarted).
// - Anything scheduled during a frame first runs on the next frame (so once with delay 0 means the
//   next frame); unscheduling takes effect at once, also for callbacks still due in this frame.
// - A callback may unschedule itself or its target's other entries; entries are swept after the frame.
// - A target that is a Ref (a node) is retained while its callback runs.
class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    // Float sums of 1/60 s steps may fall a hair short of a round interval; this much short counts.
    static constexpr double kTimeTolerance = 1e-5;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    // Keyed callbacks and the update callback of target.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;
    // A quiet keyed callback changes nothing on screen (bookkeeping): it does not count as something
    // that ran when the director decides whether a frame must be drawn again.
    void setQuiet(const std::string& key, void* target, bool quiet);

    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void scheduleUpdate(std::function<void(float)> callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Thread-safe; runs on the main thread after this frame's scheduler (the main-thread queue).
    void performFunctionInMainThread(std::function<void()> function);

    void update(float dt);
    // Callbacks run by the last update(), the engine's own (PRIORITY_SYSTEM updates) and quiet ones not
    // counted.
    unsigned getCallbacksRunLastUpdate() const { return _callbacksRun; }

  private:
    struct Timer {
        void* target = nullptr;
        Ref* keepAlive = nullptr;
        std::string key;
        std::function<void(float)> callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned timesFired = 0;
        bool useDelay = false;
        bool paused = false;
        bool removed = false;
        bool quiet = false;
        uint64_t addedTick = 0;
    };

    struct UpdateEntry {
        void* target = nullptr;
        Ref* keepAlive = nullptr;
        std::function<void(float)> callback;
        int priority = 0;
        bool paused = false;
        bool removed = false;
    };

    struct Target {
        bool paused = false;
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
    };

    void addTimer(std::function<void(float)> callback, void* target, Ref* keepAlive, float interval,
                  unsigned repeat, float delay, bool paused, const std::string& key);
    void addUpdate(std::function<void(float)> callback, void* target, Ref* keepAlive, int priority,
                   bool paused);
    Target& targetRecord(void* target);
    void removeTimer(Timer* timer);
    void removeUpdate(UpdateEntry* entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void fire(Timer* timer);
    static double leftOver(double elapsed, double due, double interval);
    void mergePendingUpdates();
    void sweep();

    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;
    std::unordered_map<void*, Target> _targets;
    uint64_t _tick = 0;
    bool _updating = false;
    unsigned _callbacksRun = 0;
};

}  // namespace stage
