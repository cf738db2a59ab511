/*
 * Supplies the catalog's fonts, particle effects, sounds and sample remote configuration as plain
 * data. Each particle effect starts from an emitter with defaults, changes the settings it needs
 * and is then flattened into an ordered list of typed key and value strings. Sounds are built as
 * lists of sox argument strings, one for each segment. The catalogs are created on first call and
 * returned by reference afterwards, so callers share one unchanging copy, while the configuration
 * text is assembled anew on each call.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "Catalog.h"

namespace assetgen {
namespace {

// Amounts, times, bets and the progress label need digits and signs; titles and the "WILD" label
// need letters.
const std::string kGlyphs = "0123456789,.$:%+-x/ ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Four decimals for every real, so 0.8 becomes "0.8000" and -3000 becomes "-3000.0000". The same
// form serves particle values and sox arguments; anything beyond 31 characters would be cut off.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// One emitter's settings, written with every key a particle reader looks for.
struct Emitter {
    // The defaults describe an endless upward stream: in this particle format a duration of -1
    // means the emitter runs until it is stopped. An effect that should end by itself has to set a
    // duration.
    float maxParticles = 50, duration = -1, emitterType = 0;
    float life = 1, lifeVar = 0, angle = 90, angleVar = 0;
    // A finish size of -1 means the particle keeps the size it started with. Each variance in this
    // struct is a spread to both sides of its value, so 36 with variance 12 gives 24 to 48.
    float startSize = 32, startSizeVar = 0, finishSize = -1, finishSizeVar = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    // Alpha 0 at the end makes particles fade out unless an effect sets another finish colour.
    float finishColor[4] = {1, 1, 1, 0}, finishColorVar[4] = {0, 0, 0, 0};
    float rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
    float sourceX = 0, sourceY = 0, varianceX = 0, varianceY = 0;
    // OpenGL blend factors: source alpha over one minus source alpha, which is ordinary
    // transparency.
    int blendSource = 770, blendDestination = 771;
    float gravityX = 0, gravityY = 0, speed = 100, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0, rotatePerSecond = 0,
          rotatePerSecondVar = 0;
};

// Writes all settings, also those left at their defaults, so a reader finds the same keys in every
// file. Entries are kept in the order they are pushed.
ParticleFile particle(const std::string& file, const std::string& texture, const Emitter& e) {
    ParticleFile p{file, texture, {}};
    auto real = [&p](const std::string& key, float v) { p.entries.push_back({key, "real", number(v)}); };
    auto integer = [&p](const std::string& key, int v) {
        p.entries.push_back({key, "integer", std::to_string(v)});
    };
    static const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
    // Cuts the six characters of ".plist", so psx_spinwin.plist is named psx_spinwin; the file
    // name must carry that extension.
    p.entries.push_back({"configName", "string", file.substr(0, file.size() - 6)});
    real("maxParticles", e.maxParticles);
    real("duration", e.duration);
    // Held as a float beside its neighbours but written as an integer, since it selects a mode and
    // is not a quantity.
    integer("emitterType", static_cast<int>(e.emitterType));
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("finishParticleSize", e.finishSize);
    real("finishParticleSizeVariance", e.finishSizeVar);
    // The channel names follow the order red, green, blue, alpha in which setColor fills the
    // arrays, giving keys such as startColorRed.
    for (int c = 0; c < 4; ++c) real(std::string("startColor") + channels[c], e.startColor[c]);
    for (int c = 0; c < 4; ++c) real(std::string("startColorVariance") + channels[c], e.startColorVar[c]);
    for (int c = 0; c < 4; ++c) real(std::string("finishColor") + channels[c], e.finishColor[c]);
    for (int c = 0; c < 4; ++c) real(std::string("finishColorVariance") + channels[c], e.finishColorVar[c]);
    real("rotationStart", e.rotationStart);
    real("rotationStartVariance", e.rotationStartVar);
    real("rotationEnd", e.rotationEnd);
    real("rotationEndVariance", e.rotationEndVar);
    real("sourcePositionx", e.sourceX);
    real("sourcePositiony", e.sourceY);
    real("sourcePositionVariancex", e.varianceX);
    real("sourcePositionVariancey", e.varianceY);
    integer("blendFuncSource", e.blendSource);
    integer("blendFuncDestination", e.blendDestination);
    real("gravityx", e.gravityX);
    real("gravityy", e.gravityY);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    real("radialAcceleration", e.radialAccel);
    // The variance keys shorten "Acceleration" to "Accel" while the value keys do not. Readers
    // look keys up by exact text, so the spelling must not be evened out.
    real("radialAccelVariance", e.radialAccelVar);
    real("tangentialAcceleration", e.tangentialAccel);
    real("tangentialAccelVariance", e.tangentialAccelVar);
    real("maxRadius", e.maxRadius);
    real("maxRadiusVariance", e.maxRadiusVar);
    real("minRadius", e.minRadius);
    real("minRadiusVariance", e.minRadiusVar);
    real("rotatePerSecond", e.rotatePerSecond);
    real("rotatePerSecondVariance", e.rotatePerSecondVar);
    p.entries.push_back({"textureFileName", "string", texture});
    return p;
}

// Taking the array by reference with its length makes the compiler reject anything but four
// channels.
void setColor(float (&dst)[4], float r, float g, float b, float a) {
    dst[0] = r;
    dst[1] = g;
    dst[2] = b;
    dst[3] = a;
}

// Small win: sparkles circling the win counter and closing in (radius mode).
ParticleFile spinWin() {
    Emitter e;
    // In this mode particles move on a circle whose radius goes from maxRadius to minRadius over
    // their life; gravity and speed have no part in it.
    e.emitterType = 1;
    e.maxParticles = 60;
    e.duration = 0.8f;
    e.life = 0.8f;
    e.lifeVar = 0.2f;
    e.angle = 0;
    // A spread of 180 to both sides covers the full circle, so sparkles start all the way round.
    e.angleVar = 180;
    e.startSize = 36;
    e.startSizeVar = 12;
    e.finishSize = 8;
    setColor(e.startColor, 1, 0.9f, 0.4f, 1);
    setColor(e.finishColor, 1, 0.6f, 0.1f, 0);
    e.maxRadius = 160;
    // Starting radii lie between 130 and 190, and all particles end at 10. At 300 degrees per
    // second, a life of 0.8 seconds takes a sparkle through about 240 degrees.
    e.maxRadiusVar = 30;
    e.minRadius = 10;
    e.rotatePerSecond = 300;
    e.rotatePerSecondVar = 60;
    // A destination factor of 1 adds the particle to the background, so overlapping sparkles grow
    // brighter instead of covering each other.
    e.blendDestination = 1;
    return particle("psx_spinwin.plist", "particle_star.png", e);
}

// Medium win: coins popping up from the win panel and falling back.
ParticleFile mediumWin() {
    Emitter e;
    e.maxParticles = 120;
    e.duration = 1.2f;
    e.life = 1.1f;
    e.lifeVar = 0.3f;
    e.angle = 90;
    e.angleVar = 35;
    e.speed = 650;
    e.speedVar = 150;
    // Gravity pulls against the launch speed: a coin thrown straight up at 650 peaks after about
    // 0.54 seconds, some 176 points up, and is back at its starting height after 1.08, close to
    // its life of 1.1. Changing one of the three values alone breaks that arc.
    e.gravityY = -1200;
    e.startSize = 40;
    e.startSizeVar = 12;
    e.varianceX = 150;
    e.varianceY = 10;
    // Coins end at 60 percent opacity, so they stay readable as solid objects until they
    // disappear.
    setColor(e.finishColor, 1, 1, 1, 0.6f);
    // Starting anywhere from -180 to 180 and ending between 180 and 540, a coin turns by 0 to 720
    // degrees, which keeps the coins from spinning in step.
    e.rotationStartVar = 180;
    e.rotationEnd = 360;
    e.rotationEndVar = 180;
    return particle("psx_pq.plist", "particle_coin.png", e);
}

// Fireflies drifting slowly over the whole world, glowing in and out.
ParticleFile fireflies() {
    // The duration stays at its endless default.
    Emitter e;
    e.maxParticles = 40;
    e.life = 6;
    e.lifeVar = 2;
    e.angle = 90;
    e.angleVar = 180;
    // At 18 points per second a firefly covers only about 108 points in its six seconds.
    e.speed = 18;
    e.speedVar = 10;
    e.tangentialAccelVar = 12;
    e.startSize = 22;
    e.startSizeVar = 10;
    e.finishSize = 14;
    setColor(e.startColor, 0.85f, 1, 0.4f, 0.9f);
    setColor(e.startColorVar, 0.1f, 0, 0.1f, 0.1f);
    setColor(e.finishColor, 0.6f, 1, 0.3f, 0);
    // Spreads of 960 and 640 to both sides fill an area of 1920 x 1280 around the emitter.
    e.varianceX = 960;
    e.varianceY = 640;
    e.blendDestination = 1;
    return particle("psx_firefly.plist", "particle_glow.png", e);
}

// Sparks rising from the bottom of world 2.
ParticleFile fireStars() {
    Emitter e;
    e.maxParticles = 60;
    e.life = 3;
    e.lifeVar = 1;
    e.angle = 90;
    e.angleVar = 12;
    e.speed = 140;
    e.speedVar = 50;
    // Positive gravity points up here and speeds the sparks along: over three seconds, 140 per
    // second gives 420 points and gravity adds 90.
    e.gravityY = 20;
    e.startSize = 64;
    // A spread as large as the value itself gives sizes from 0 to 128, so small sparks grow
    // towards 16 while large ones shrink.
    e.startSizeVar = 64;
    e.finishSize = 16;
    setColor(e.startColor, 1, 0.7f, 0.2f, 1);
    setColor(e.finishColor, 1, 0.2f, 0.1f, 0);
    e.varianceX = 960;
    e.rotationEnd = 180;
    e.rotationEndVar = 90;
    e.blendDestination = 1;
    return particle("psx_fire_star.plist", "particle_star.png", e);
}

// Coins spurting out of the lobby chest for a second.
ParticleFile chestCoins() {
    Emitter e;
    e.maxParticles = 30;
    e.duration = 1.0f;
    e.life = 0.8f;
    e.lifeVar = 0.2f;
    e.angle = 90;
    e.angleVar = 30;
    e.speed = 320;
    e.speedVar = 80;
    // A coin sent straight up at 320 rises about 57 points and is back at its starting height
    // after roughly 0.71 seconds, just inside its life of 0.8.
    e.gravityY = -900;
    e.startSize = 26;
    e.startSizeVar = 8;
    e.rotationEnd = 360;
    e.rotationEndVar = 180;
    setColor(e.finishColor, 1, 1, 1, 0.5f);
    return particle("psx_cb_coins.plist", "particle_coin.png", e);
}

// A burst of bubbles floating up from an opened chest.
ParticleFile bubbles() {
    Emitter e;
    e.maxParticles = 50;
    e.duration = 0.3f;
    e.life = 1.2f;
    e.lifeVar = 0.4f;
    e.angle = 90;
    // Bubbles leave in every direction; the upward gravity below then bends their paths, so even
    // those that start downwards are slowed.
    e.angleVar = 180;
    e.speed = 320;
    e.speedVar = 150;
    e.gravityY = 180;
    e.startSize = 40;
    e.startSizeVar = 20;
    // Growing from about 40 to 64 while the alpha falls to 0 makes bubbles swell as they fade.
    e.finishSize = 64;
    setColor(e.startColor, 0.7f, 0.9f, 1, 0.9f);
    setColor(e.finishColor, 0.8f, 1, 1, 0);
    return particle("psx_bubbles.plist", "particle_bubble.png", e);
}

// A short red splash when an enemy is hit.
ParticleFile evilBlood() {
    Emitter e;
    e.maxParticles = 40;
    e.duration = 0.2f;
    e.life = 0.6f;
    e.lifeVar = 0.2f;
    e.angle = 90;
    e.angleVar = 180;
    e.speed = 260;
    e.speedVar = 80;
    // Drops sent downwards gain speed while those sent upwards lose it: after 0.6 seconds they are
    // about 282 points below and 30 above the hit.
    e.gravityY = -700;
    e.startSize = 28;
    e.startSizeVar = 10;
    e.finishSize = 6;
    setColor(e.startColor, 0.9f, 0.1f, 0.1f, 1);
    setColor(e.finishColor, 0.5f, 0, 0, 0);
    return particle("psx_evilblood.plist", "particle_drop.png", e);
}

// Coin rain falling across the screen with strong gravity.
ParticleFile moneyRain() {
    Emitter e;
    e.maxParticles = 100;
    e.duration = 5;
    e.life = 1.5f;
    e.lifeVar = 0.3f;
    // 270 degrees points straight down, so the starting speed and gravity act in the same
    // direction.
    e.angle = 270;
    e.angleVar = 10;
    e.speed = 200;
    e.speedVar = 80;
    // Over a life of 1.5 seconds a coin falls about 3675 points: 300 from its starting speed and
    // 3375 from gravity.
    e.gravityY = -3000;
    e.startSize = 128;
    e.startSizeVar = 32;
    e.finishSize = 128;
    e.rotationStartVar = 180;
    e.rotationEnd = 360;
    e.rotationEndVar = 180;
    e.varianceX = 1920;
    return particle("mr.plist", "particle_coin.png", e);
}

// One firework burst: sparks flying out in every direction and fading.
ParticleFile fireworks() {
    Emitter e;
    e.maxParticles = 150;
    e.duration = 0.1f;
    e.life = 1.2f;
    e.lifeVar = 0.3f;
    e.angle = 90;
    e.angleVar = 180;
    e.speed = 460;
    e.speedVar = 80;
    e.gravityY = -220;
    // Negative radial acceleration pulls sparks back towards the centre, so the burst slows as it
    // spreads.
    e.radialAccel = -120;
    e.startSize = 34;
    e.startSizeVar = 10;
    e.finishSize = 6;
    setColor(e.startColor, 1, 0.6f, 0.3f, 1);
    // The wide spread gives sparks differing tints; green, for example, ranges from 0.2 to 1.
    // Alpha has no spread, so all start opaque.
    setColor(e.startColorVar, 0.4f, 0.4f, 0.4f, 0);
    setColor(e.finishColor, 1, 0.9f, 0.5f, 0);
    e.blendDestination = 1;
    return particle("psx_levelup.plist", "particle_spark.png", e);
}

// Effects: short tones and chords. Music: four-chord loops.
Sound effect(const std::string& name, std::vector<std::string> segments) {
    return {name, false, std::move(segments)};
}

// Three plucked notes as sox arguments. A chord of 0.5 seconds ends in "fade 0 0.5000 0.2000": no
// fade-in, and a fade-out over the last 40 percent, which avoids a click where segments meet.
std::string chord(float seconds, const char* a, const char* b, const char* c) {
    const std::string len = number(seconds);
    return "synth " + len + " pluck " + a + " pluck " + b + " pluck " + c + " gain -4 fade 0 " + len + " " +
           number(seconds * 0.4f);
}

// The frequency is text because it may be a note value or a sweep: "110-140" glides from 110 to
// 140 Hz. The fade-out takes the second half, so 0.08 seconds at 900 Hz fades over the last 0.04.
// Harsh waves such as square and sawtooth are mostly given a lower gain than the default of -6 dB.
std::string tone(float seconds, const char* wave, const char* freq, float gainDb = -6) {
    const std::string len = number(seconds);
    return "synth " + len + " " + wave + " " + freq + " gain " + number(gainDb) + " fade 0 " + len + " " +
           number(seconds * 0.5f);
}

std::vector<Sound> buildSounds() {
    // Names are kept exactly as they are played, some with the "sfx/" prefix and some without.
    // Segments sound in list order: "spin" glides from 110 to 140 Hz and back in 1.2 seconds,
    // ending at the pitch it began with.
    std::vector<Sound> s = {
        effect("sfx/button", {tone(0.08f, "square", "900", -14)}),
        effect("sfx/active_auto", {tone(0.12f, "sine", "660"), tone(0.18f, "sine", "990")}),
        effect("sfx/no_money", {tone(0.2f, "square", "220", -12), tone(0.3f, "square", "160", -12)}),
        effect("spin", {tone(0.6f, "sawtooth", "110-140", -16), tone(0.6f, "sawtooth", "140-110", -16)}),
        effect("spin_fs", {tone(0.6f, "sawtooth", "165-210", -16), tone(0.6f, "sawtooth", "210-165", -16)}),
        effect("spin_win", {chord(0.5f, "C5", "E5", "G5")}),
        effect("spinwin_m", {chord(0.3f, "C5", "E5", "G5"), chord(0.6f, "F5", "A5", "C6")}),
        effect("bonus_voice", {tone(0.15f, "triangle", "523"), tone(0.15f, "triangle", "659"),
                               tone(0.3f, "triangle", "784")}),
        effect("bonus_splash", {tone(0.25f, "sine", "1500-300", -8)}),
        effect("fs_tips", {tone(0.12f, "square", "880", -12), tone(0.12f, "square", "1175", -12),
                           tone(0.2f, "square", "1568", -12)}),
        effect("sfx/exp", {tone(0.25f, "sine", "600-1800", -8)}),
        effect("sfx/coins_fly", {tone(0.06f, "square", "1800", -16), tone(0.06f, "square", "2200", -16),
                                 tone(0.06f, "square", "2600", -16)}),
        effect("sfx/stop1", {tone(0.12f, "sine", "180-90", -4)}),
        effect("sfx/stop_sp", {tone(0.2f, "triangle", "520-1040", -6)}),
        effect("sfx/stop_speed", {tone(1.5f, "sawtooth", "200-400", -16)}),
        effect("sfx/buyitnow", {tone(0.1f, "sine", "700"), tone(0.2f, "sine", "500")}),
        effect("buy", {chord(0.4f, "G4", "B4", "D5")}),
        effect("sfx/sp_roll", {tone(1.0f, "square", "300-600", -18)}),
        effect("sfx/sp_coins", {chord(0.4f, "E5", "G5", "B5")}),
        effect("sfx/coins_get_short", {tone(0.1f, "sine", "1300"), tone(0.15f, "sine", "1700")}),
        effect("sfx/coins_get_mid",
               {tone(0.1f, "sine", "1300"), tone(0.1f, "sine", "1500"), tone(0.2f, "sine", "1900")}),
        effect("sfx/coins_get_long", {tone(0.1f, "sine", "1100"), tone(0.1f, "sine", "1300"),
                                      tone(0.1f, "sine", "1500"), tone(0.4f, "sine", "1900")}),
        effect("fly_coin", {tone(0.3f, "sine", "900-2400", -8)}),
        effect("sfx/dialog_dismiss", {tone(0.2f, "sine", "800-300", -8)}),
        effect("sfx/congrats", {chord(0.25f, "C5", "E5", "G5"), chord(0.25f, "D5", "F5", "A5"),
                                chord(0.5f, "E5", "G5", "C6")}),
        effect("congrats_fs", {chord(0.25f, "A4", "C5", "E5"), chord(0.5f, "D5", "F5", "A5")}),
        effect("sfx/win", {chord(0.6f, "G4", "C5", "E5")}),
        effect("megawin",
               {chord(0.3f, "C4", "G4", "C5"), chord(0.3f, "E4", "B4", "E5"), chord(0.8f, "G4", "D5", "G5")}),
        effect("sfx/fiveofkind",
               {chord(0.2f, "C5", "E5", "G5"), chord(0.2f, "C5", "E5", "G5"), chord(0.6f, "C6", "E5", "G5")}),
        effect("sfx/freespin", {tone(0.1f, "triangle", "660"), tone(0.1f, "triangle", "880"),
                                tone(0.3f, "triangle", "1320")}),
        effect("sfx/levelup",
               {chord(0.2f, "G4", "B4", "D5"), chord(0.2f, "A4", "C5", "E5"), chord(0.6f, "B4", "D5", "G5")}),
        effect("sfx/lose",
               {tone(0.2f, "triangle", "392"), tone(0.2f, "triangle", "330"), tone(0.4f, "triangle", "262")}),
        effect("sfx/kill", {tone(0.15f, "square", "300-60", -8)}),
        effect("sfx/evil_dismiss", {tone(0.4f, "sawtooth", "600-100", -10)}),
        effect("sfx/sword", {tone(0.25f, "sawtooth", "2000-400", -12)}),
        effect("exp_circle", {tone(0.3f, "sine", "1200-2000", -8)}),
        effect("get_star", {tone(0.1f, "sine", "1568"), tone(0.3f, "sine", "2093")}),
        effect("bubbles", {tone(0.08f, "sine", "400-900", -8), tone(0.08f, "sine", "500-1100", -8),
                           tone(0.1f, "sine", "450-1000", -8)}),
        effect("icon_fly", {tone(0.3f, "sine", "500-1500", -8)}),
    };
    // Four chords of two seconds make a loop of eight. Each fades to silence over its last 0.8
    // seconds, so the jump from the end back to the start falls in a quiet spot.
    s.push_back({"sfx/bg1",
                 true,
                 {chord(2, "C3", "E4", "G4"), chord(2, "A2", "C4", "E4"), chord(2, "F2", "A3", "C4"),
                  chord(2, "G2", "B3", "D4")}});
    s.push_back({"lobby2",
                 true,
                 {chord(2, "D3", "F4", "A4"), chord(2, "B2", "D4", "F4"), chord(2, "G2", "B3", "D4"),
                  chord(2, "A2", "C4", "E4")}});
    // Eight chords of one second each: the loop lasts as long as the other two but changes twice
    // as fast.
    s.push_back({"bonus_bg",
                 true,
                 {chord(1, "E3", "G4", "B4"), chord(1, "C3", "E4", "G4"), chord(1, "A2", "C4", "E4"),
                  chord(1, "B2", "D4", "F4"), chord(1, "E3", "G4", "B4"), chord(1, "C3", "E4", "G4"),
                  chord(1, "D3", "F4", "A4"), chord(1, "B2", "D4", "G4")}});
    return s;
}

}  // namespace

// The entries copy a string constant of this source file, so this must not be called from a static
// initializer elsewhere, which could run before that constant is constructed.
const std::vector<BitmapFont>& fontCatalog() {
    // The three colours are glyph top, glyph bottom and outline. All fonts share one character
    // set, in which x is the only lowercase letter, so other text has to be set in capitals. The
    // outline width follows from the size: 18 gives 1 pixel, 56 gives 5.
    static const std::vector<BitmapFont> fonts = {
        {"fnt-coins.fnt", 26, 0xFFF2A0, 0xF0A020, 0x5A2A00, kGlyphs},
        {"fnt-level.fnt", 30, 0xFFFFFF, 0x9EE6FF, 0x102A5A, kGlyphs},
        {"fnt-fs.fnt", 34, 0xFFD0FF, 0xC060F0, 0x3A0A5A, kGlyphs},
        {"fnt-bet.fnt", 26, 0xD8FFB0, 0x50C030, 0x123A08, kGlyphs},
        {"fnt-bwin.fnt", 46, 0xFFE080, 0xF07820, 0x4A1800, kGlyphs},
        {"fnt-bshow.fnt", 36, 0xFFFFFF, 0xFFD040, 0x5A3000, kGlyphs},
        {"fnt-levelup.fnt", 56, 0xFFC070, 0xE04010, 0x3A0A00, kGlyphs},
        {"fnt-card2.fnt", 26, 0xE0F0FF, 0x60A0F0, 0x0A1A3A, kGlyphs},
        // "05:59:59" fits the special-sale bar beside its gift box.
        {"fnt-timer.fnt", 18, 0xFFFFFF, 0xFF9090, 0x3A0000, kGlyphs},
        {"fnt-wild.fnt", 30, 0xFFF060, 0xF03020, 0x400000, kGlyphs},
    };
    return fonts;
}

// An effect appears in the pack only when its function is listed here; the manifest takes its
// particle files and their textures from this list.
const std::vector<ParticleFile>& particleCatalog() {
    static const std::vector<ParticleFile> particles = {spinWin(),   mediumWin(),  fireflies(),
                                                        fireStars(), chestCoins(), bubbles(),
                                                        evilBlood(), moneyRain(),  fireworks()};
    return particles;
}

const std::vector<Sound>& soundCatalog() {
    static const std::vector<Sound> sounds = buildSounds();
    return sounds;
}

// The text is JSON put together by hand, so each entry but the last needs its comma. The pack root
// placeholder is left in as it stands and directly follows the two slashes of the file scheme, so
// the folder put in its place must bring its own leading slash. The device entry holds its numbers
// as quoted strings, unlike the plain numbers above it.
std::string remoteConfigText() {
    // "httpsrv" ends in "/" because the downloader appends "ass-<key>.zip" and "ver-<key>-srv".
    return std::string("{\n") + "  \"ver\": 1,\n" + "  \"ld\": 0,\n" + "  \"ios_fb_show\": 0,\n" +
           "  \"auo\": 0,\n" + "  \"httpsrv\": \"file://" + kPackRootPlaceholder + "/packages/\",\n" +
           "  \"srv\": 0,\n" + "  \"amazon\": 0,\n" + "  \"jr\": 0,\n" + "  \"amz_video\": 0,\n" + "  \"" +
           kTestDeviceId + "\": {\"cp\": \"50000\", \"bt\": \"20\", \"xp\": \"1500\"}\n" + "}\n";
}

}  // namespace assetgen
