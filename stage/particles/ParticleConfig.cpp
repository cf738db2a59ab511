/*
 * Turns a plist dict into a ParticleConfig in one pass: tests that reject an unusable file come
 * first, then the numbers are copied key by key, and an embedded image is unpacked last. Values
 * are stored as the file gives them, without clamping or scaling, and emissionRate() derives the
 * one computed figure on request. A false return can leave *out partly filled, so the caller has
 * to discard it.
 */
#include "stage/particles/ParticleConfig.h"

#include <limits>

#include "stage/formats/Base64.h"
#include "stage/formats/PlistParser.h"

namespace stage {

namespace {

// Caps what a file can make us allocate per emitter.
constexpr int kMaxParticlesLimit = 100000;

// A particle file has at least one of these; a sprite sheet or settings plist has none.
bool hasEmitterKey(const PlistValue& d) {
    // A single key is enough, and both spellings of the lifespan count.
    for (const char* key :
         {"emitterType", "maxParticles", "particleLifespan", "particleLifeSpan", "duration"})
        if (d.hasKey(key)) return true;
    return false;
}

float number(const PlistValue& d, const char* key) {
    return static_cast<float>(d[key].asDouble());
}

// Appends the channel to the prefix: "startColorVariance" reads "startColorVarianceRed" and so on.
// Channels are not clamped, since the emitter does that after adding the variance.
ParticleConfig::Rgba color(const PlistValue& d, const std::string& prefix) {
    return {number(d, (prefix + "Red").c_str()), number(d, (prefix + "Green").c_str()),
            number(d, (prefix + "Blue").c_str()), number(d, (prefix + "Alpha").c_str())};
}

// Undoes base64 first and compression second. The result is still an image file, not pixels. error
// must not be null.
bool decodeEmbedded(const std::string& base64, std::vector<uint8_t>* out, std::string* error) {
    std::vector<uint8_t> packed;
    if (!decodeBase64(base64, &packed)) {
        *error = "textureImageData is not base64";
        return false;
    }
    if (!inflateGzipOrZlib(packed, out)) {
        *error = "textureImageData is not gzip or zlib data";
        return false;
    }
    return true;
}

}  // namespace

// 200 particles with a mean life of 4 seconds give 50 a second, which keeps the emitter about
// full. Capacity is tested first, so an emitter with neither capacity nor life yields 0 and not
// infinity.
float ParticleConfig::emissionRate() const {
    if (maxParticles <= 0) return 0.0f;
    return life > 0 ? static_cast<float>(maxParticles) / life : std::numeric_limits<float>::infinity();
}

bool ParticleConfig::fromPlist(const PlistValue& d, ParticleConfig* out, std::string* error) {
    std::string scratch;
    // From here on error can be written without a test, in decodeEmbedded too.
    if (!error) error = &scratch;
    *out = ParticleConfig();
    if (!d.isDict()) {
        *error = "particle file: the root is not a dict";
        return false;
    }
    if (!hasEmitterKey(d)) {
        *error =
            "particle file: no emitter keys (emitterType, maxParticles, particleLifespan); not a particle "
            "file";
        return false;
    }
    ParticleConfig& c = *out;
    int type = d["emitterType"].asInt();
    // Checked before the cast because the emitter treats every mode other than Gravity as Radius.
    // A file without the key passes as 0, gravity.
    if (type != 0 && type != 1) {
        *error =
            "particle file: emitterType " + std::to_string(type) + " is neither 0 (gravity) nor 1 (radius)";
        return false;
    }
    c.mode = static_cast<Mode>(type);
    c.maxParticles = d["maxParticles"].asInt();
    // 100000 passes and 100001 fails. The emitter reserves memory for this many particles as soon
    // as it is initialised.
    if (c.maxParticles < 0 || c.maxParticles > kMaxParticlesLimit) {
        *error = "particle file: maxParticles " + std::to_string(c.maxParticles) + " out of range";
        return false;
    }
    // A missing duration must not read as 0, which would end emission after the first update; a
    // negative one never ends it.
    c.duration = d.hasKey("duration") ? number(d, "duration") : -1.0f;
    // The first spelling wins when a file has both.
    c.life = number(d, d.hasKey("particleLifespan") ? "particleLifespan" : "particleLifeSpan");
    c.lifeVar = number(d, "particleLifespanVariance");
    c.angle = number(d, "angle");
    c.angleVar = number(d, "angleVariance");
    c.startSize = number(d, "startParticleSize");
    c.startSizeVar = number(d, "startParticleSizeVariance");
    c.endSize = number(d, "finishParticleSize");
    c.endSizeVar = number(d, "finishParticleSizeVariance");
    c.startColor = color(d, "startColor");
    c.startColorVar = color(d, "startColorVariance");
    c.endColor = color(d, "finishColor");
    c.endColorVar = color(d, "finishColorVariance");
    c.startSpin = number(d, "rotationStart");
    c.startSpinVar = number(d, "rotationStartVariance");
    c.endSpin = number(d, "rotationEnd");
    c.endSpinVar = number(d, "rotationEndVariance");
    c.sourcePosition = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    c.posVar = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    // Absent blend keys keep the struct's defaults, 770 and 771, where a plain read would replace
    // them with 0.
    if (d.hasKey("blendFuncSource")) c.blendSrc = d["blendFuncSource"].asInt();
    if (d.hasKey("blendFuncDestination")) c.blendDst = d["blendFuncDestination"].asInt();
    c.yCoordFlipped = d.hasKey("yCoordFlipped") ? number(d, "yCoordFlipped") : 1.0f;

    // The keys of both modes are read whatever the mode is; the emitter uses only the set that
    // fits.
    c.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    c.speed = number(d, "speed");
    c.speedVar = number(d, "speedVariance");
    c.radialAccel = number(d, "radialAcceleration");
    c.radialAccelVar = number(d, "radialAccelVariance");
    c.tangentialAccel = number(d, "tangentialAcceleration");
    c.tangentialAccelVar = number(d, "tangentialAccelVariance");
    c.rotationIsDir = d["rotationIsDir"].asBool();

    // The file's maximum is the starting radius and its minimum the final one, so particles
    // normally spiral inwards.
    c.startRadius = number(d, "maxRadius");
    c.startRadiusVar = number(d, "maxRadiusVariance");
    c.endRadius = number(d, "minRadius");
    c.endRadiusVar = number(d, "minRadiusVariance");
    c.rotatePerSecond = number(d, "rotatePerSecond");
    c.rotatePerSecondVar = number(d, "rotatePerSecondVariance");

    c.textureFileName = d["textureFileName"].asString();
    std::string embedded = d["textureImageData"].asString();
    // An embedded image that cannot be unpacked fails the whole file, even when a texture file is
    // named as well.
    if (!embedded.empty() && !decodeEmbedded(embedded, &c.textureImageData, error)) return false;
    return true;
}

bool ParticleConfig::fromFile(const std::string& filename, ParticleConfig* out, std::string* error) {
    PlistValue root;
    if (!PlistParser::parseFile(filename, &root, error)) return false;
    return fromPlist(root, out, error);
}

}  // namespace stage
