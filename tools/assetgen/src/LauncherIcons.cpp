/*
 * Redraws one vector-style picture at each Android density and saves it as that density's launcher
 * PNG, so no size is scaled from another.
 */
#include "LauncherIcons.h"

#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>

#include "Canvas.h"

namespace assetgen {
namespace {

struct Density {
    const char* name;
    int pixels;  // 48 dp at the density
};

// Sizes follow Android's density factors: mdpi is 1x, so 48 pixels, and xxhdpi is 3x, so 144.
constexpr Density kDensities[] = {
    {"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192}};

// A gold coin on a deep red tile, the pack's colours, with the game's initial.
void paint(Canvas& canvas) {
    // Every length below is a fraction of the side; at 48 pixels the tile runs from 1.92 to 46.08.
    const float s = static_cast<float>(canvas.width());
    canvas.fillRoundRect(0.04f * s, 0.04f * s, 0.92f * s, 0.92f * s, 0.18f * s,
                         gradient(0xB3202Au, 0x5A0A12u, 0.04f * s, 0.96f * s));
    // The gradient ends at the coin's own top and bottom, 0.5 -/+ 0.34.
    canvas.fillCircle(0.5f * s, 0.5f * s, 0.34f * s, gradient(0xFFE27Au, 0xD99A1Eu, 0.16f * s, 0.84f * s));
    canvas.strokeCircle(0.5f * s, 0.5f * s, 0.34f * s, 0.03f * s, solid(0x8A5A00u));
    canvas.text("B", 0.5f * s, 0.5f * s, 0.4f * s, 0.44f * s, 0xFFFFFFu, 0x8A5A00u);
}

}  // namespace

int LauncherIcons::write(const std::string& resFolder) {
    int written = 0;
    for (const Density& density : kDensities) {
        const std::filesystem::path folder =
            std::filesystem::path(resFolder) / ("mipmap-" + std::string(density.name));
        // Folders that already exist are accepted, so a rerun replaces the icons in place.
        std::filesystem::create_directories(folder);
        Canvas canvas(density.pixels, density.pixels);
        paint(canvas);
        const std::string file = (folder / "ic_launcher.png").string();
        // A failure here stops the loop, leaving the smaller icons already written on disk.
        if (IMG_SavePNG(canvas.surface(), file.c_str()) != 0)
            throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
        ++written;
    }
    return written;
}

}  // namespace assetgen
