// Writes a particle-system plist (one flat dict of emitter settings).
#pragma once

#include <string>

#include "Catalog.h"

namespace assetgen {

class ParticleWriter {
  public:
    void write(const std::string& folder, const ParticleFile& particle) const;
};

// Look of a particle texture by its file name ("particle_coin.png" ...).
Look particleTextureLook(const std::string& texture);

}  // namespace assetgen
