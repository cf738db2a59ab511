// Synthesises one sound with sox (tones and chords, MP3, mono).
#pragma once

#include <string>

#include "Catalog.h"

namespace assetgen {

class SoundWriter {
  public:
    explicit SoundWriter(std::string sox) : _sox(std::move(sox)) {}
    void write(const std::string& path, const Sound& sound) const;

  private:
    std::string _sox;
};

}  // namespace assetgen
