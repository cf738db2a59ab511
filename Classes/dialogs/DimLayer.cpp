/*
 * Makes a transparent black layer of the design size and shifts it back by the layout offsets to
 * the screen's corner.
 */
#include "dialogs/DimLayer.h"

#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "utils/Util.h"

stage::LayerColor* DimLayer::create() {
    stage::Size design = stage::Director::getInstance()->getWinSize();
    stage::LayerColor* dim =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), design.width, design.height);
    dim->setPosition(-Util::offsetX(), -Util::offsetY());
    return dim;
}
