/*
 * Takes the input through two stages: only bytes that parse as a plist reach the particle
 * configuration, and only an accepted configuration computes its emission rate.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "stage/formats/PlistParser.h"
#include "stage/particles/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stage::PlistValue root;
    std::string error;
    if (!stage::PlistParser::parse(std::string(reinterpret_cast<const char*>(data), size), &root, &error))
        return 0;
    stage::ParticleConfig config;
    if (stage::ParticleConfig::fromPlist(root, &config, &error)) (void)config.emissionRate();
    return 0;
}
