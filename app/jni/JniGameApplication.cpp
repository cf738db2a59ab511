/*
 * Holds game time to the steady clock: a scheduled callback adds up frame times and sleeps off any
 * lead.
 */
#include "JniGameApplication.h"

#include <chrono>
#include <thread>

#include "stage/scene/Director.h"
#include "stage/scene/Scheduler.h"

namespace {

const char* const kPaceKey = "jni_pace";

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The scheduled lambda holds this, so it has to go before the object does.
JniGameApplication::~JniGameApplication() {
    stage::Director::getInstance()->getScheduler()->unscheduleAllForTarget(static_cast<void*>(this));
}

void JniGameApplication::_dataCentreReady() {
    stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
    scheduler->schedule([this](float dt) { _pace(dt); }, static_cast<void*>(this), 0.f,
                        stage::Scheduler::REPEAT_FOREVER, 0.f, false, kPaceKey);
    // Keeping time changes nothing on screen: a still screen may skip its draws.
    scheduler->setQuiet(kPaceKey, static_cast<void*>(this), true);
}

void JniGameApplication::_pace(float dt) {
    if (_wallStart < 0) _wallStart = wallSeconds();
    _gameTime += dt;
    // Totals are compared, so an overlong sleep corrects itself: 0.050 s of game time after 0.020
    // s real sleeps 0.030 s, while a late game sleeps not at all.
    const double ahead = _gameTime - (wallSeconds() - _wallStart);
    if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
}
