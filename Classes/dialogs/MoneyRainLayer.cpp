#include "dialogs/MoneyRainLayer.h"

#include "dialogs/DialogParts.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/particles/ParticleSystem.h"
#include "utils/Util.h"

MoneyRainLayer* MoneyRainLayer::create() {
    return stage::makeAutoreleased(new MoneyRainLayer(), &MoneyRainLayer::init);
}

bool MoneyRainLayer::init() {
    if (!stage::Layer::init()) return false;
    Util::playEffect("sfx/win");
    _particles = stage::ParticleSystem::create("mr.plist");
    if (!_particles) return true;  // logged by the engine; the layer stays, empty
    // Born along the top edge of the screen, margins included, so that coins fall everywhere.
    _particles->setPosition(-Util::offsetX(), kFIXED_HEIGHT + Util::offsetY());
    _particles->setPosVar(stage::Vec2(kFIXED_WIDTH + 2 * Util::offsetX(), 0));
    _particles->setGravity(stage::Vec2(0, -3000));
    _particles->setTotalParticles(kParticles);
    _particles->setStartSize(128);
    _particles->setStartSizeVar(32);
    _particles->setEndSize(128);
    _particles->setDuration(kEmission);
    _particles->setAutoRemoveOnFinish(true);
    // Balanced by the release in the destructor; without it _particles would dangle once the
    // finished system removes itself, and autoDismiss would use it.
    _particles->retain();
    addChild(_particles);
    return true;
}

MoneyRainLayer::~MoneyRainLayer() {
    if (_particles) _particles->release();
}

void MoneyRainLayer::autoDismiss(float t) {
    if (_particles) _particles->setDuration(t);
    runAction(
        stage::Sequence::create(stage::DelayTime::create(t + kLinger), stage::RemoveSelf::create(), nullptr));
    if (_tapListener) return;
    // Any tap ends a rain that leaves by itself; the tap goes on to what lies below.
    _tapListener = stage::EventListenerTouchOneByOne::create();
    _tapListener->setSwallowTouches(false);
    _tapListener->onTouchBegan = [this](stage::Touch*, stage::Event*) {
        endNow();
        return false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_tapListener, this);
}

void MoneyRainLayer::endNow() {
    // The removal's clean-up stops the actions; a second call finds no parent.
    if (_particles) _particles->stopSystem();
    removeFromParent();
}
