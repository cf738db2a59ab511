#include "games/chest/ChestSamples.h"

#include "data/DataCenter.h"
#include "dialogs/DialogGallery.h"
#include "dialogs/DimLayer.h"
#include "games/chest/CGame.h"
#include "games/chest/LChestBox.h"
#include "stage/scene/LayerColor.h"
#include "utils/Util.h"

namespace {

const uint8_t kSampleDim = 200;

}  // namespace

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
        // At its place in the lobby's bottom panel, over a dimmed machine: the machine's WIN box lies
        // under that place, and the chest is not part of it.
        stage::LayerColor* dim = DimLayer::create();
        dim->setOpacity(kSampleDim);
        parent->addChild(dim, 11);
        LChestBox* box = LChestBox::create();
        box->setPosition(1383.5f, kFIXED_HEIGHT - 1182.5f);
        parent->addChild(box, 11);
        return box;
    });
}
