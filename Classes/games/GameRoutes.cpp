#include "games/GameRoutes.h"

#include "stage/base/Log.h"
#include "stage/labels/Label.h"
#include "stage/scene/Scene.h"
#include "utils/Util.h"

namespace {

GameRoutes::SceneFactory& homeFactory() {
    static GameRoutes::SceneFactory factory;
    return factory;
}

GameRoutes::BonusFactory& bonusFactory() {
    static GameRoutes::BonusFactory factory;
    return factory;
}

GameRoutes::DoubleUpFactory& doubleUpFactory() {
    static GameRoutes::DoubleUpFactory factory;
    return factory;
}

stage::Scene* placeholderHome() {
    stage::Scene* scene = stage::Scene::create();
    stage::Label* label = stage::Label::createWithTTF("LOBBY", "arial.ttf", 96.f);
    label->setPosition(Util::offsetX() + kFIXED_WIDTH / 2, Util::offsetY() + kFIXED_HEIGHT / 2);
    scene->addChild(label);
    scene->setName("home");
    return scene;
}

}  // namespace

void GameRoutes::setHome(const SceneFactory& factory) {
    homeFactory() = factory;
}

void GameRoutes::setBonus(const BonusFactory& factory) {
    bonusFactory() = factory;
}

void GameRoutes::setDoubleUp(const DoubleUpFactory& factory) {
    doubleUpFactory() = factory;
}

stage::Scene* GameRoutes::home() {
    stage::Scene* scene = homeFactory() ? homeFactory()() : nullptr;
    return scene ? scene : placeholderHome();
}

stage::Scene* GameRoutes::bonus(int machine, int64_t betPerLine) {
    if (bonusFactory()) return bonusFactory()(machine, betPerLine);
    stage::log("bonus game of machine %d not available", machine);
    return nullptr;
}

stage::Scene* GameRoutes::doubleUp(int64_t win) {
    if (doubleUpFactory()) return doubleUpFactory()(win);
    stage::log("double-up game not available");
    return nullptr;
}
