// Renders every picture of a generated pack as labelled thumbnails on numbered pages.
#pragma once

#include <string>

namespace assetgen {

class ContactSheet {
  public:
    // Writes <prefix>-1.png, <prefix>-2.png ...; returns the number of pages.
    int render(const std::string& packRoot, const std::string& prefix) const;
};

}  // namespace assetgen
