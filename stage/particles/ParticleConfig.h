#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/formats/PlistValue.h"

namespace stage {

// Everything a particle plist configures. Sizes, positions and speeds are points (never scaled by
// the content scale factor), times seconds, angles degrees, colours 0..1.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    struct Pair {
        float x = 0, y = 0;
    };
    struct Rgba {
        float r = 0, g = 0, b = 0, a = 0;
    };

    Mode mode = Mode::Gravity;
    int maxParticles = 0;
    float duration = -1;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // endSize -1: keep the start size
    Rgba startColor, startColorVar, endColor, endColorVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Pair sourcePosition, posVar;
    int blendSrc = 770, blendDst = 771;  // GL enum values
    float yCoordFlipped = 1;

    // gravity mode
    Pair gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // radius mode
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;  // endRadius -1: keep the start radius
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    std::string textureFileName;
    std::vector<uint8_t> textureImageData;  // the embedded image file, already inflated

    // Particles per second: maxParticles / mean life. A mean life of 0 (a burst, each particle living
    // for its variance) emits the whole capacity at once: infinity. 0 without capacity.
    float emissionRate() const;

    // Fills *out from a parsed particle plist. Missing keys read as 0; false with a reason for a
    // plist with no emitter key at all (not a particle file), an unknown emitter type, a negative
    // capacity or an embedded image that cannot be decoded.
    static bool fromPlist(const PlistValue& root, ParticleConfig* out, std::string* error);
    static bool fromFile(const std::string& filename, ParticleConfig* out, std::string* error);
};

}  // namespace stage
