// assetgen: writes the placeholder asset pack, or renders a contact sheet of a written one.
//   assetgen --out DIR --bold-font TTF --regular-font TTF --arial TTF [--sox PATH] [--jobs N]
//   assetgen --out DIR --bold-font TTF --regular-font TTF --contact-sheet PREFIX
//   assetgen --out DIR --bold-font TTF --regular-font TTF --android-res   (launcher icons into DIR)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "ContactSheet.h"
#include "LauncherIcons.h"
#include "PackBuilder.h"
#include "TextRenderer.h"

namespace {

bool parse(int argc, char** argv, assetgen::BuildSettings& settings, std::string& contactSheet,
           bool& androidRes) {
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--android-res") {
            androidRes = true;
            --i;  // a switch without a value
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[i + 1];
        if (option == "--out")
            settings.out = value;
        else if (option == "--bold-font")
            settings.boldFont = value;
        else if (option == "--regular-font")
            settings.regularFont = value;
        else if (option == "--arial")
            settings.arialSource = value;
        else if (option == "--sox")
            settings.sox = value;
        else if (option == "--jobs")
            settings.jobs = static_cast<unsigned>(std::stoul(value));
        else if (option == "--contact-sheet")
            contactSheet = value;
        else
            return false;
    }
    if (settings.out.empty() || settings.boldFont.empty() || settings.regularFont.empty()) return false;
    return androidRes || !contactSheet.empty() || !settings.arialSource.empty();
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::BuildSettings settings;
    settings.jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string contactSheet;
    bool androidRes = false;
    if (!parse(argc, argv, settings, contactSheet, androidRes)) {
        std::fprintf(stderr,
                     "usage: assetgen --out DIR --bold-font TTF --regular-font TTF "
                     "(--arial TTF [--sox PATH] [--jobs N] | --contact-sheet PREFIX | --android-res)\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) {
        std::fprintf(stderr, "assetgen: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads the processor's features on first use without a lock: a worker that asks while another
    // is still reading them can keep a set without AVX for the whole run, and every picture with text
    // then comes out a little different. Read once here, before the workers start.
    SDL_HasAVX();
    assetgen::TextRenderer::instance().configure(settings.boldFont, settings.regularFont);
    int status = 0;
    try {
        const auto start = std::chrono::steady_clock::now();
        if (androidRes) {
            const int icons = assetgen::LauncherIcons::write(settings.out);
            std::printf("assetgen: %d launcher icons in %s\n", icons, settings.out.c_str());
        } else if (contactSheet.empty()) {
            const size_t files = assetgen::PackBuilder(settings).build();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("assetgen: %zu files in %s (%.2f s, %u threads)\n", files, settings.out.c_str(),
                        seconds, settings.jobs);
        } else {
            const int pages = assetgen::ContactSheet().render(settings.out, contactSheet);
            std::printf("assetgen: %d contact sheet pages %s-N.png\n", pages, contactSheet.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        status = 1;
    }
    assetgen::TextRenderer::instance().shutdown();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
