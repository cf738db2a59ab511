/*
 * Makes the loading screen for a lobby world, names the textures that world needs and fades to the
 * world at the end.
 */
#include "lobby/LoadingLobby.h"

#include "lobby/LoadingLobbyEx.h"
#include "lobby/LobbyRoutes.h"
#include "stage/base/Log.h"

stage::Scene* LoadingLobby::scene(int lobby) {
    return wrap(create(lobby));
}

LoadingLobby* LoadingLobby::create(int lobby) {
    if (lobby < 2) return _make(new LoadingLobby(lobby));
    return _make(new LoadingLobbyEx(lobby));
}

LoadingLobby* LoadingLobby::_make(LoadingLobby* layer) {
    // A layer whose init fails is not autoreleased yet, so it is deleted by hand.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

std::vector<std::string> LoadingLobby::gfx() {
    if (!isLobby(_lobby)) return {};
    const std::string n = std::to_string(_lobby);
    std::vector<std::string> names{"img_title_bg.png", "lobby_panel.png"};
    // World 1 gives selbg1_1.png to selbg1_4.png, then lobby1_1.jpg to lobby1_4.jpg: twelve names
    // with the four shared ones.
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
