#include "games/chest/ChestSamples.h"

#include "data/DataCenter.h"
#include "dialogs/DialogGallery.h"
#include "games/chest/CGame.h"
#include "games/chest/LChestBox.h"
#include "utils/Util.h"

void ChestSamples::addTo() {
    DialogGallery::add("chestgame", [](stage::Node* parent) -> stage::Node* {
        // The game charges gems: the player record of the data folder is loaded, as at a start.
        DataCenter* centre = DataCenter::sharedCenter();
        if (!centre->isLoaded()) centre->_read();
        CGame* game = CGame::create();
        parent->addChild(game, 11);
        return game;
    });
    DialogGallery::add("chestbox", [](stage::Node* parent) -> stage::Node* {
        LChestBox* box = LChestBox::create();
        box->setPosition(1383.5f, kFIXED_HEIGHT - 1182.5f);
        parent->addChild(box, 11);
        return box;
    });
}
