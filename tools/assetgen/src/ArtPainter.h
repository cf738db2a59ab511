// Paints one picture of the catalog at its low-resolution pixel size.
#pragma once

#include "Canvas.h"
#include "Catalog.h"

namespace assetgen {

// Pixel size of a design length in the low-resolution set.
int pixels(float designLength);

class ArtPainter {
  public:
    Canvas paint(const Art& art) const;
    Canvas paint(const Look& look, int width, int height) const;
};

}  // namespace assetgen
