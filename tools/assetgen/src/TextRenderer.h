// Serialised access to SDL_ttf: FreeType is shared by all threads of the generator.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace assetgen {

class TextRenderer {
  public:
    static TextRenderer& instance();

    void configure(const std::string& boldFont, const std::string& regularFont);
    // Closes every font opened so far; call before TTF_Quit.
    void shutdown();

    // Text at a pixel size with an optional outline (outlinePx 0: none), as an ARGB surface.
    SDL_Surface* render(const char* utf8, int size, std::uint32_t color, std::uint32_t outline, int outlinePx,
                        bool bold);
    // The largest rendering that fits maxW x maxH, outlined when `outline` differs from `color`.
    SDL_Surface* renderFitted(const char* utf8, float maxW, float maxH, std::uint32_t color,
                              std::uint32_t outline, bool bold);

    struct GlyphMetrics {
        int advance;
        int ascent;
        int lineHeight;
    };
    GlyphMetrics metrics(std::uint32_t codepoint, int size, bool bold);

  private:
    TextRenderer() = default;
    TTF_Font* font(int size, bool bold, int outlinePx);
    SDL_Surface* renderLocked(const char* utf8, int size, std::uint32_t color, std::uint32_t outline,
                              int outlinePx, bool bold);

    std::mutex _mutex;
    std::string _boldPath;
    std::string _regularPath;
    std::map<std::tuple<int, bool, int>, TTF_Font*> _fonts;
};

}  // namespace assetgen
