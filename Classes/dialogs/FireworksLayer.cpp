#include "dialogs/FireworksLayer.h"

#include <cstdlib>
#include <string>

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/scene/Scheduler.h"
#include "utils/Util.h"

namespace {

// A value in [low, high) from the game's seeded generator.
float between(float low, float high) {
    return low + (high - low) * static_cast<float>(lrand48() % 10000) / 10000.0f;
}

}  // namespace

FireworksLayer* FireworksLayer::create() {
    return stage::makeAutoreleased(new FireworksLayer(), &FireworksLayer::init);
}

bool FireworksLayer::init() {
    if (!stage::Layer::init()) return false;
    for (int k = 0; k < kBursts; ++k) {
        stage::ParticleSystem* system = stage::ParticleSystem::create("psx_levelup.plist");
        if (!system) continue;  // logged by the engine
        system->stopSystem();
        addChild(system);
        _systems.push_back(system);
        // A delay of 0 would mean one period: the first burst goes off now instead.
        if (k == 0) _burst(system);
        schedule([this, system](float) { _burst(system); }, kPeriod, stage::Scheduler::REPEAT_FOREVER,
                 static_cast<float>(k), "burst" + std::to_string(k));
    }
    return true;
}

void FireworksLayer::_burst(stage::ParticleSystem* system) {
    system->setPosition(between(kFIXED_WIDTH / 4, kFIXED_WIDTH * 3 / 4),
                        between(kFIXED_HEIGHT / 2, kFIXED_HEIGHT));
    system->stopSystem();
    system->resetSystem();
}
