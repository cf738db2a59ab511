/*
 * Builds the scenes and dialogs the lobby leads to and puts them on screen. Scene changes go
 * through a loading scene and then fadeTo(), while dialogs are made, wired to their callbacks and
 * added to the caller's parent node. A scene or dialog that could not be made is passed over,
 * leaving what is on screen as it was. The chest box comes from a factory registered at run time,
 * kept in one static slot.
 */
#include "lobby/LobbyRoutes.h"

#include "dialogs/store/SpecialSaleDialog.h"
#include "dialogs/store/SpecialSaleTip.h"
#include "dialogs/store/SpeedupDialog.h"
#include "dialogs/store/StoreDialog.h"
#include "lobby/Loading.h"
#include "lobby/LoadingGame.h"
#include "lobby/LoadingLobby.h"
#include "lobby/Lobby1.h"
#include "lobby/Lobby2.h"
#include "stage/base/Log.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/scene/TransitionFade.h"
#include "utils/Util.h"

namespace {

// A null scene is ignored, so the running scene stays.
void fadeTo(stage::Scene* next, float duration) {
    if (next) stage::Director::getInstance()->replaceScene(stage::TransitionFade::create(duration, next));
}

}  // namespace

LobbyRoutes::ChestBoxFactory& LobbyRoutes::_chestBox() {
    // Made on first use, so registering works even during static initialisation of another source
    // file.
    static ChestBoxFactory factory;
    return factory;
}

void LobbyRoutes::setChestBox(ChestBoxFactory factory) {
    _chestBox() = std::move(factory);
}

stage::Node* LobbyRoutes::chestBox(const std::function<int()>& lobby) {
    // An empty std::function would throw when called, hence the test first.
    return _chestBox() ? _chestBox()(lobby) : nullptr;
}

stage::Node* LobbyRoutes::world(int lobby) {
    if (lobby == 1) return Lobby1::create();
    if (lobby == 2) return Lobby2::create();
    return nullptr;
}

stage::Scene* LobbyRoutes::lobbyScene(int lobby) {
    stage::Node* layer = world(lobby);
    // The null for an unknown world number is passed on and never wrapped.
    return layer ? Loading::wrap(layer) : nullptr;
}

void LobbyRoutes::openLobby(int lobby) {
    fadeTo(LoadingLobby::scene(lobby), kLobbyFade);
}

void LobbyRoutes::openGame(int gameId, int world) {
    fadeTo(LoadingGame::scene(gameId, world), kLobbyFade);
}
stage::Node* LobbyRoutes::openStore(stage::Node* parent, int tab) {
    StoreDialog* store = StoreDialog::create(tab);
    if (store) parent->addChild(store, kDialogZ);
    return store;
}

stage::Node* LobbyRoutes::openSpeedup(stage::Node* parent, const std::function<void()>& paid) {
    SpeedupDialog* dialog = SpeedupDialog::create();
    if (!dialog) return nullptr;
    // Set before the dialog joins the parent, so it is in place by the time the player can pay.
    dialog->setBuySuccessCallback(paid);
    parent->addChild(dialog, kDialogZ);
    return dialog;
}

stage::Node* LobbyRoutes::addSpecialSaleTip(stage::Node* parent) {
    SpecialSaleTip* tip = SpecialSaleTip::create();
    if (!tip) return nullptr;
    tip->setPosition(221.5f, kFIXED_HEIGHT - 180.5f);
    tip->setVisible(!SpecialSaleDialog::isAnswered());
    // The tip and the dialog over it live in parent: the dialog goes first when parent goes.
    tip->setMenuCallback([parent, tip](stage::Ref*) {
        Util::playEffect("sfx/button");
        SpecialSaleDialog* dialog = SpecialSaleDialog::create();
        if (!dialog) return;
        // Closing the dialog without an answer leaves the tip visible, so the sale can be opened
        // again. Each tap makes a new dialog with its own callback.
        dialog->dismissCallback = [tip] {
            if (SpecialSaleDialog::isAnswered()) tip->setVisible(false);
        };
        parent->addChild(dialog, kDialogZ);
    });
    parent->addChild(tip, kTipZ);
    return tip;
}
