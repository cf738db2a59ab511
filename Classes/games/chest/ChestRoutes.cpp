#include "games/chest/ChestRoutes.h"

#include "games/chest/CGame.h"
#include "games/chest/ChestRules.h"
#include "lobby/LoadingLobby.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/scene/TransitionFade.h"
#include "utils/Util.h"

stage::Scene* ChestRoutes::wrap(stage::Layer* layer) {
    if (!layer) return nullptr;
    stage::Scene* scene = stage::Scene::create();
    stage::LayerColor* area =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    area->setPosition(Util::offsetX(), Util::offsetY());
    area->addChild(layer);
    scene->addChild(area);
    return scene;
}

stage::Scene* ChestRoutes::lobbyScene(int lobby) {
    return LoadingLobby::scene(lobby);
}

void ChestRoutes::openChestGame(int lobby) {
    stage::log("on tap chest");
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    defaults->setIntegerForKey(ChestRules::kLobbyKey, lobby);
    defaults->flush();
    fadeTo(CGame::scene(), CGame::kEnterFade);
}

bool ChestRoutes::fadeTo(stage::Scene* scene, float seconds) {
    if (!scene) return false;
    stage::Director::getInstance()->replaceScene(stage::TransitionFade::create(seconds, scene));
    return true;
}
