#include "lobby/LobbyRoutes.h"

#include "lobby/Lobby1.h"
#include "lobby/Lobby2.h"
#include "stage/base/Log.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/scene/TransitionFade.h"
#include "utils/Util.h"

namespace {

void fadeTo(stage::Scene* next, float duration) {
    if (next) stage::Director::getInstance()->replaceScene(stage::TransitionFade::create(duration, next));
}

stage::Scene* wrap(stage::Node* layer) {
    stage::Scene* scene = stage::Scene::create();
    stage::LayerColor* area = stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    area->setPosition(Util::offsetX(), Util::offsetY());
    area->addChild(layer);
    scene->addChild(area);
    return scene;
}

}  // namespace

stage::Scene* LobbyRoutes::lobbyScene(int lobby) {
    if (lobby == 1) return wrap(Lobby1::create());
    if (lobby == 2) return wrap(Lobby2::create());
    stage::log("no avaliable lobby");
    return nullptr;
}

void LobbyRoutes::openLobby(int lobby) {
    fadeTo(lobbyScene(lobby), kLobbyFade);
}

void LobbyRoutes::openGame(int gameId, int world) {
    stage::log("machine %d of world %d opens through its loading scene, not built yet", gameId, world);
}

stage::Node* LobbyRoutes::openStore(stage::Node*, int tab) {
    stage::log("store on tab %d not built yet", tab);
    return nullptr;
}

stage::Node* LobbyRoutes::openSpeedup(stage::Node*, const std::function<void()>&) {
    stage::log("speed-up offer not built yet");
    return nullptr;
}

stage::Node* LobbyRoutes::addSpecialSaleTip(stage::Node*) {
    return nullptr;
}
