/*
 * Picks the loading screen for a lobby number, lists the textures to preload and, once they are
 * loaded, fades over to that lobby.
 */
#include "lobby/LoadingLobby.h"

#include "lobby/LoadingLobbyEx.h"
#include "lobby/LobbyRoutes.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"

stage::Scene* LoadingLobby::scene(int lobby) {
    return wrap(create(lobby));
}

LoadingLobby* LoadingLobby::create(int lobby) {
    if (lobby < 2) return stage::makeAutoreleased(new LoadingLobby(lobby), &LoadingLobby::init);
    // init is virtual, so calling it through this member pointer runs the download variant's
    // override, which creates its download step.
    return stage::makeAutoreleased(new LoadingLobbyEx(lobby), &LoadingLobby::init);
}

std::vector<std::string> LoadingLobby::gfx() {
    return images(_lobby);
}

std::vector<std::string> LoadingLobby::images(int lobby) {
    if (!isLobby(lobby)) return {};
    const std::string n = std::to_string(lobby);
    // Lobby 1 gives 12 names: two panel images, selbg1_1.png to selbg1_4.png, lobby1_1.jpg to
    // lobby1_4.jpg and two dialog backgrounds.
    std::vector<std::string> names{"img_title_bg.png", "lobby_panel.png"};
    for (int i = 1; i <= 4; ++i) names.push_back("selbg" + n + "_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 4; ++i) names.push_back("lobby" + n + "_" + std::to_string(i) + ".jpg");
    names.push_back("img_dialog_bg_small.png");
    names.push_back("img_dialog_bg.png");
    return names;
}

void LoadingLobby::onComplete(float) {
    if (!isLobby(_lobby)) {
        stage::log("%s", kNoLobby);
        return;
    }
    fadeTo(wrap(LobbyRoutes::world(_lobby)), kLobbyFade);
}
