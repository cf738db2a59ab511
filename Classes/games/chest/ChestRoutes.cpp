/*
 * Links the lobby and the chest game: the lobby number is stored on the way in, and the game hands
 * it back on the way out.
 */
#include "games/chest/ChestRoutes.h"

#include "games/chest/CGame.h"
#include "games/chest/ChestRules.h"
#include "games/chest/LChestBox.h"
#include "lobby/Loading.h"
#include "lobby/LoadingLobby.h"
#include "lobby/LobbyRoutes.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"

void ChestRoutes::openChestGame(int lobby) {
    stage::log("on tap chest");
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    // Stored before CGame::scene() runs, because CGame::init reads the lobby to return to from
    // this key.
    defaults->setIntegerForKey(ChestRules::kLobbyKey, lobby);
    defaults->flush();
    Loading::fadeTo(CGame::scene(), CGame::kEnterFade);
}

void ChestRoutes::openLobby(int lobby) {
    Loading::fadeTo(LoadingLobby::scene(lobby), CGame::kHomeFade);
}

void ChestRoutes::registerLobbyEntry() {
    LobbyRoutes::setChestBox([](const std::function<int()>& lobby) -> stage::Node* {
        LChestBox* chest = LChestBox::create();
        // The lobby is asked for at the tap, not when the box is made, so the number is current.
        if (chest) chest->setChestBoxMenuCallback([lobby](stage::Ref*) { openChestGame(lobby()); });
        return chest;
    });
}
