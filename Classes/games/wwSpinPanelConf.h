#pragma once

#include <string>

#include "stage/ui/MenuItem.h"

// How a spin panel looks and whom it tells about each gesture; copied into the panel.
struct wwSpinPanelConf {
    std::string norImage;
    std::string autoImage;
    std::string stopImage;
    std::string fsImage;
    std::string fsFont;      // bitmap font of the free-spin counter
    bool fromFrame = false;  // the images are sprite-frame names, not image files
    bool hasStop = true;
    stage::ccMenuCallback spinCallback;
    stage::ccMenuCallback autoCallback;
    stage::ccMenuCallback stopAutoCallback;
    stage::ccMenuCallback stopCallback;
};
