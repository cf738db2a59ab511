/*
 * Draws interface and scene pictures from plain shapes, gradients and captions. ArtPainter::paint
 * makes a canvas, painterFor turns the Look's style into a paint function, and that function draws
 * into the canvas, which is then returned. A painter takes colours and text from the Look and
 * reads the variant in its own way: as a kind, as an animation phase, or as a machine number and a
 * code packed into one integer. Most lengths are fractions of the canvas, so pictures scale with
 * it. Layers go from back to front, so the order of the calls is part of the picture.
 */
#include "ArtPainter.h"

#include "games/war/RoadCells.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "korvel/machine_rules.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
// Colours carry 24 bits and no opacity; where a painter wants a see-through layer it passes the
// opacity as the last argument of solid or gradient.
constexpr std::uint32_t kWhite = 0xFFFFFF, kInk = 0x1A1020, kGold = 0xF5C542;

// Deterministic pseudo-random numbers for decorations (same picture on every run).
class Dice {
  public:
    // Unsigned arithmetic wraps, so any seed is accepted. The multiplication spreads neighbouring
    // seeds far apart, which matters because background variants seed with consecutive numbers.
    explicit Dice(unsigned seed) : _state(seed * 2654435761u + 12345u) {}
    // Advances the state and returns a number from 0 up to but not including 1. The decorations
    // depend on how many calls came before, so adding or removing one call changes everything
    // drawn after it from the same Dice.
    float next() {
        _state = _state * 1664525u + 1013904223u;
        // The lowest 8 bits are dropped because they are the least random ones of such a
        // generator. The 24 bits kept fit a float exactly, so the largest result is 16777215 /
        // 16777216 and rounding can't produce 1.
        return static_cast<float>((_state >> 8) & 0xFFFFFF) / 16777216.0f;
    }

  private:
    unsigned _state;
};

// Builds a star outline by walking once round the centre and switching between the outer and the
// inner radius. With 5 points that gives 10 corners, 36 degrees apart. The default rotation puts
// the first tip straight up, since y grows downward.
std::vector<Point> starPoints(float cx, float cy, float outer, float inner, int points,
                              float rotation = -kPi / 2) {
    std::vector<Point> p;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = rotation + i * kPi / points;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// Cuts the text at each separator and keeps empty fields, so "a,,b" gives three parts. Empty text
// gives no parts at all, which callers must allow for before dividing by the count.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline reports no last field when the text ends in a separator. Adding it here makes "a|b|"
    // three cells instead of two, so table columns keep their count.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// Lays a faint white highlight over the upper part of a box given by its top left corner. Both
// gradient colours are the same, so its range from 0 to 1 has no effect.
void shine(Canvas& c, float x, float y, float w, float h, float r) {
    c.fillRoundRect(x + w * 0.08f, y + h * 0.06f, w * 0.84f, h * 0.38f, r,
                    gradient(kWhite, kWhite, 0, 1, 0.22f));
}

// Places text by the centre of its box, unlike the rectangle calls, which take the top left
// corner. Mixing up the two shifts a caption by half its size.
void caption(Canvas& c, const std::string& text, float cx, float cy, float w, float h,
             std::uint32_t color = kWhite, std::uint32_t outline = kInk) {
    c.text(text.c_str(), cx, cy, w, h, color, outline);
}

// Stacks a dark base, the face, an outline and a highlight, then the caption.
void paintButton(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = h * 0.32f, edge = std::max(1.5f, h * 0.05f);
    // The base reaches from 6% to 100% of the height and the face from 0 to 92%, so on a button
    // 100 high a dark strip of 8 stays visible below and makes it look raised.
    c.fillRoundRect(0, h * 0.06f, w, h * 0.94f, r, solid(darken(look.color, 0.55f), 0.9f));
    c.fillRoundRect(0, 0, w, h * 0.92f, r,
                    gradient(lighten(look.color, 0.35f), darken(look.color, 0.15f), 0, h));
    c.strokeRoundRect(0, 0, w, h * 0.92f, r, edge, solid(darken(look.color, 0.45f)));
    shine(c, 0, 0, w, h * 0.92f, r);
    // Variant 1 keeps the lower left free for a badge the lobby puts on the button.
    if (look.variant == 1)
        caption(c, look.text, w * 0.6f, h * 0.28f, w * 0.7f, h * 0.32f);
    else
        caption(c, look.text, w * 0.5f, h * 0.46f, w * 0.84f, h * 0.6f);
}

void paintRoundButton(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.48f, cx = w * 0.5f, cy = h * 0.5f;
    // The shadow disc is moved down by 4% of its radius. With a radius of 0.48 of the shorter side
    // its lowest point lies 0.48 * 1.04 = 0.4992 from the centre, just inside the canvas.
    c.fillCircle(cx, cy + r * 0.04f, r, solid(darken(look.color, 0.55f), 0.9f));
    c.fillCircle(cx, cy, r * 0.96f,
                 gradient(lighten(look.color, 0.4f), darken(look.color, 0.2f), cy - r, cy + r));
    c.strokeCircle(cx, cy, r * 0.9f, std::max(1.5f, r * 0.06f), solid(lighten(look.color, 0.6f), 0.8f));
    c.fillEllipse(cx, cy - r * 0.45f, r * 0.6f, r * 0.3f, solid(kWhite, 0.22f));
    // Variant 1 leaves the upper half free for a counter drawn over the button.
    if (look.variant == 1)
        caption(c, look.text, cx, cy + r * 0.5f, r * 1.2f, r * 0.45f);
    else
        caption(c, look.text, cx, cy, r * 1.5f, r * 0.8f);
}

// Draws coloured text and, for variants above 0, one frame of a light sweep over it. The sweep
// needs the caption to be on the canvas first, because it reads the pixels back to find the
// letters.
void paintLabel(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    caption(c, look.text, w * 0.5f, h * 0.5f, w * 0.96f, h * 0.9f, look.color, darken(look.accent, 0.3f));
    if (look.variant > 0) {  // a shimmer band that sweeps across with the animation phase
        // Centre of the band for this phase. It starts left of the text and ends right of it: with
        // w = 320, variant 1 gives -36, variant 8 gives 160 and variant 16 gives 384.
        const float band = w * (look.variant / 16.0f) * 1.4f - w * 0.2f;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                const std::uint32_t p = c.pixel(x, y);
                // Distance from the band's centre line, where 1 is the edge of the band. Adding
                // half of y makes the band lean instead of standing upright.
                const float d = std::fabs(x + y * 0.5f - band) / (w * 0.08f);
                // The top 8 bits of a pixel are its opacity. Empty pixels are skipped, so the
                // shimmer stays on the letters, and the strength follows the opacity so that soft
                // letter edges don't turn into a hard white rim.
                if ((p >> 24) > 0 && d < 1) c.blendPixel(x, y, kWhite, (1 - d) * 0.7f * ((p >> 24) / 255.0f));
            }
        }
    }
}

// Draws both notched tails before the body, because the body starts at one tail width and has to
// cover their inner ends, which run on to 1.6 tail widths.
void paintRibbon(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), tail = w * 0.1f;
    const Paint tailPaint = solid(darken(look.color, 0.35f));
    c.fillPolygon({{0, h * 0.3f},
                   {tail * 1.6f, h * 0.3f},
                   {tail * 1.6f, h * 0.9f},
                   {0, h * 0.9f},
                   {tail * 0.6f, h * 0.6f}},
                  tailPaint);
    c.fillPolygon({{w, h * 0.3f},
                   {w - tail * 1.6f, h * 0.3f},
                   {w - tail * 1.6f, h * 0.9f},
                   {w, h * 0.9f},
                   {w - tail * 0.6f, h * 0.6f}},
                  tailPaint);
    c.fillRoundRect(tail, h * 0.1f, w - 2 * tail, h * 0.72f, h * 0.12f,
                    gradient(lighten(look.color, 0.3f), darken(look.color, 0.2f), h * 0.1f, h * 0.82f));
    c.strokeRoundRect(tail, h * 0.1f, w - 2 * tail, h * 0.72f, h * 0.12f, std::max(1.5f, h * 0.05f),
                      solid(look.accent));
    caption(c, look.text, w * 0.5f, h * 0.46f, w - 2.6f * tail, h * 0.56f, kWhite, darken(look.color, 0.6f));
}

// Fills the sky or backdrop first, then takes one of two ways: variants 11 to 24 get hills and
// return early, the others get glows and small decorations.
void paintBackground(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    c.fillRect(0, 0, w, h, gradient(look.color, look.accent, 0, h));
    // Seeding with the variant gives each background its own scatter of decorations.
    Dice dice(look.variant + 7);
    const int v = look.variant;
    if (v >= 11 && v <= 24) {  // a landscape that runs on across the four pieces of a world
        const bool dusk = v > 20;
        // The last digit of the variant is the piece's place in its world, counted from 1: variant
        // 11 starts at 0, variant 14 at three widths.
        const float origin = (v % 10 - 1) * w;
        auto hill = [&](float x, float base, float amp, float freq) {
            // Hills are computed from the position in the whole world, so the right edge of
            // variant 11 and the left edge of variant 12 get the same height. This needs pieces of
            // the same proportions. Dividing by h keeps the shape the same at any resolution.
            const float gx = (origin + x) / h;
            return h * (base + amp * std::sin(gx * freq) + amp * 0.5f * std::sin(gx * freq * 2.3f + 1.7f));
        };
        // Clouds or stars lie between 8% and 33% of the height, above the highest possible ridge
        // at 46%.
        for (int i = 0; i < 6; ++i) {
            const float cx = dice.next() * w, cy = h * (0.08f + 0.25f * dice.next());
            if (dusk) {
                c.fillCircle(cx, cy, 1 + dice.next() * 2, solid(kWhite, 0.8f));
            } else {
                c.fillEllipse(cx, cy, w * 0.12f, h * 0.03f, solid(kWhite, 0.7f));
                c.fillEllipse(cx + w * 0.05f, cy - h * 0.02f, w * 0.07f, h * 0.03f, solid(kWhite, 0.7f));
            }
        }
        const std::uint32_t far = dusk ? 0x4A2A6A : 0x7FB77E, near = dusk ? 0x3A1A1A : 0x3E8E41;
        // The function is the ridge height minus y, so it is negative below the ridge, where the
        // ground lies. The far ridge swings by at most 0.06 + 0.03 around 0.55 and so stays above
        // 0.64 of the height.
        c.fillShape([&](float x, float y) { return hill(x, 0.55f, 0.06f, 3.1f) - y; }, 0, 0, w, h,
                    gradient(far, darken(far, 0.3f), h * 0.4f, h));
        // Drawn second so that it covers the foot of the far hills. Its highest point is 0.72 -
        // 0.075 = 0.645 of the height, so the two ridges can't cross; larger swings could break
        // that.
        c.fillShape([&](float x, float y) { return hill(x, 0.72f, 0.05f, 5.3f) - y; }, 0, 0, w, h,
                    gradient(near, darken(near, 0.4f), h * 0.6f, h));
        if (dusk) c.fillRect(0, h * 0.9f, w, h * 0.1f, gradient(0x000000, 0xC04010, h * 0.9f, h, 0.6f));
        return;
    }
    for (int i = 0; i < 5; ++i)
        c.glow(dice.next() * w, dice.next() * h * 0.7f, h * 0.35f, lighten(look.color, 0.4f), 0.35f);
    for (int i = 0; i < 40; ++i) {
        const float x = dice.next() * w, y = dice.next() * h, r = 1 + dice.next() * h * 0.006f;
        // Variant 3 gets thin rings, the other variants that reach this loop get four-pointed
        // sparkles. Both take their place and size from the same three random numbers.
        if (v == 3)
            c.strokeCircle(x, y, r * 3, 1, solid(0xBFEFFF, 0.4f));
        else
            c.fillPolygon(starPoints(x, y, r * 2.5f, r * 0.8f, 4), solid(kWhite, 0.5f));
    }
    // Variant 31, the card table's felt, has no frame painted in: the background is scaled to cover
    // the screen, which cuts a frame's edges off on every shape wider or taller than 3:2.
    if (v == 9)
        caption(c, look.text, w * 0.5f, h * 0.72f, w * 0.4f, h * 0.08f, lighten(look.color, 0.5f),
                look.color);
}

// Draws a machine's own shape inside a circle of radius r around the centre. Machine numbers other
// than 1 to 5 fall to the six-pointed star, so an unknown machine still gets an emblem.
void paintSymbolEmblem(Canvas& c, int machine, float cx, float cy, float r, std::uint32_t color) {
    const Paint paint = gradient(lighten(color, 0.55f), color, cy - r, cy + r, 0.9f);
    switch (machine) {
        case 1:
            c.fillCircle(cx, cy, r, paint);
            break;
        case 2:
            c.fillPolygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, paint);
            break;
        case 3:
            // The disc reaches from 0.6r above the centre to r below it and the triangle overlaps
            // its top, so the two join into one drop that fills the full height of 2r.
            c.fillCircle(cx, cy + r * 0.2f, r * 0.8f, paint);
            c.fillPolygon({{cx, cy - r}, {cx + r * 0.55f, cy}, {cx - r * 0.55f, cy}}, paint);
            break;
        case 4:
            c.fillPolygon(starPoints(cx, cy, r, r * 0.5f, 5), paint);
            break;
        case 5:
            c.fillPolygon(starPoints(cx, cy, r, r * 0.75f, 12), paint);
            break;
        default:
            c.fillPolygon(starPoints(cx, cy, r, r * 0.85f, 6, 0), paint);
            break;
    }
}

// Special symbols keep one colour per role across machines, tinted a little by the machine's palette.
std::uint32_t symbolColor(const Look& look, int code) {
    static const std::uint32_t roles[] = {0xE8B020, 0x2EA84A, 0xD0308A, 0xE06A10, 0x20A0A0};
    // The range check also keeps the index inside the five roles, so a new role needs both a table
    // entry and a wider range.
    if (code >= 10 && code <= 14) return mix(roles[code - 10], look.color, 0.25f);
    // Each code turns the machine's hue by another 17: code 1 keeps the colour, code 9 is turned
    // by 136. That sets the ordinary symbols of one machine apart.
    return hueShift(look.color, (code - 1) * 17.0f);
}

// Paints a reel symbol: a framed tile, an emblem that depends on the code, a highlight and the
// caption on top. paintPoster also calls it for its small preview tiles.
void paintSymbol(Canvas& c, const Look& look) {
    // The variant packs two numbers: 307 is machine 3 with code 7, and 310 is machine 3 with code
    // 10. Codes must therefore stay below 100.
    const int machine = look.variant / 100, code = look.variant % 100;
    const float w = c.width(), h = c.height(), m = w * 0.04f, r = w * 0.14f;
    const std::uint32_t base = symbolColor(look, code);
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, r,
                    gradient(lighten(base, 0.25f), darken(base, 0.35f), m, h - m));
    c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, r, std::max(2.0f, w * 0.035f), solid(look.accent));
    // The emblem is sized by the shorter side, so it keeps its shape and fits the width on a
    // symbol two cells high.
    const float cx = w * 0.5f, cy = h * 0.5f, er = std::min(w, h) * 0.34f;
    // Codes up to 9 show the machine's emblem. Codes 10 to 14 get a fixed shape instead, so they
    // look alike on every machine.
    if (code <= 9) paintSymbolEmblem(c, machine, cx, cy, er, lighten(base, 0.15f));
    if (code == 10 || code == 12)
        c.fillPolygon(starPoints(cx, cy, er * 1.1f, er * 0.5f, code == 10 ? 8 : 5), solid(0xFFF4B0, 0.6f));
    if (code == 11) c.fillPolygon(starPoints(cx, cy, er, er * 0.45f, 5), solid(0xC8FFB0, 0.7f));
    if (code == 13)
        c.fillRoundRect(cx - er, cy - er * 0.6f, er * 2, er * 1.2f, er * 0.15f, solid(0x8B5A2B, 0.8f));
    if (code == 14) {
        c.fillRect(cx - er * 0.7f, cy - er * 0.5f, er * 1.4f, er * 1.2f, solid(0xB8F0F0, 0.85f));
        c.fillCircle(cx, cy - er * 0.6f, er * 0.3f, solid(0xB8F0F0, 0.85f));
        c.fillCircle(cx + er * 0.8f, cy + er * 0.1f, er * 0.3f, solid(0xB8F0F0, 0.85f));
    }
    shine(c, m, m, w - 2 * m, h * 0.5f, r);
    // Ordinary symbols carry large text. The special ones have a lower text box, measured by the
    // width so that it doesn't grow on a two-cell symbol.
    const float textH = code <= 9 ? std::min(w, h) * 0.55f : w * 0.3f;
    caption(c, look.text, cx, cy, w * 0.86f, textH, kWhite, darken(base, 0.6f));
    if (h > w * 1.5f) {  // a two-cell symbol repeats its emblem above and below
        paintSymbolEmblem(c, machine, cx, h * 0.18f, er * 0.4f, look.accent);
        paintSymbolEmblem(c, machine, cx, h * 0.82f, er * 0.4f, look.accent);
    }
}

void paintDigit(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    c.fillRoundRect(1, 1, w - 2, h - 2, w * 0.15f, gradient(kWhite, 0xD8D8E0, 0, h));
    c.strokeRoundRect(1, 1, w - 2, h - 2, w * 0.15f, 1.5f, solid(0x606070));
    // Steps of 36 spread ten variants evenly round the colour wheel: 0 keeps the accent colour, 9
    // is turned by 324, and 10 would be back at the start.
    const std::uint32_t ink = hueShift(look.accent, look.variant * 36.0f);
    caption(c, look.text, w * 0.5f, h * 0.5f, w * 0.8f, h * 0.8f, ink, darken(ink, 0.6f));
}

// Stacks a dark rim, a shaded face at 90% of the radius and a thin inner ring, then the caption.
// paintParticle uses it as well.
void paintCoin(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.47f, cx = w * 0.5f, cy = h * 0.5f;
    c.fillCircle(cx, cy, r, solid(darken(look.accent, 0.3f)));
    c.fillCircle(cx, cy, r * 0.9f, gradient(lighten(look.color, 0.45f), look.accent, cy - r, cy + r));
    c.strokeCircle(cx, cy, r * 0.72f, std::max(1.0f, r * 0.06f), solid(darken(look.accent, 0.2f), 0.7f));
    caption(c, look.text, cx, cy, r * 1.1f, r * 1.1f, lighten(look.color, 0.6f), darken(look.accent, 0.4f));
}

// Draws the five-cornered outline first and lays two white facets over it.
void paintGem(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), cx = w * 0.5f;
    const float top = h * 0.18f, mid = h * 0.38f, bottom = h * 0.92f, half = w * 0.44f;
    c.fillPolygon({{cx - half * 0.55f, top},
                   {cx + half * 0.55f, top},
                   {cx + half, mid},
                   {cx, bottom},
                   {cx - half, mid}},
                  gradient(lighten(look.color, 0.3f), darken(look.color, 0.3f), top, bottom));
    // This facet and the one below share the two corners at mid height, 0.3 of the half width from
    // the centre. Move them together, or a gap opens between the facets.
    c.fillPolygon({{cx - half * 0.55f, top},
                   {cx + half * 0.55f, top},
                   {cx + half * 0.3f, mid},
                   {cx - half * 0.3f, mid}},
                  solid(kWhite, 0.45f));
    c.fillPolygon({{cx - half * 0.3f, mid}, {cx + half * 0.3f, mid}, {cx, bottom}}, solid(kWhite, 0.2f));
}

// A dark star lies under a smaller, brighter one, and what stays uncovered forms the rim. The
// upper star sits 1% of the height higher, which leaves the rim thicker at the bottom.
void paintStar(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.48f;
    c.fillPolygon(starPoints(w * 0.5f, h * 0.53f, r, r * 0.45f, 5), solid(darken(look.color, 0.45f)));
    c.fillPolygon(starPoints(w * 0.5f, h * 0.52f, r * 0.86f, r * 0.38f, 5),
                  gradient(lighten(look.color, 0.5f), look.accent, 0, h));
    caption(c, look.text, w * 0.5f, h * 0.56f, r * 0.9f, r * 0.6f);
}

void paintGlow(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Adding 0.5 measures from the centre of the pixel, which keeps the glow symmetrical.
            // Dividing by half the width and height makes d equal to 1 on the ellipse that touches
            // the canvas edges.
            const float dx = (x + 0.5f - w * 0.5f) / (w * 0.5f), dy = (y + 0.5f - h * 0.5f) / (h * 0.5f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opacity falls with the square of the distance: 0.95 in the centre and about 0.24
            // halfway out. It reaches 0 at the edge, so no outline shows.
            if (d < 1) c.blendPixel(x, y, mix(look.accent, look.color, d), (1 - d) * (1 - d) * 0.95f);
        }
    }
}

void paintRays(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f;
            // The fade uses distances scaled to the canvas, while the angle below uses the
            // unscaled ones. On an oblong canvas the rays so keep equal angles and still fade out
            // at the edges.
            const float d = std::hypot(dx / (w * 0.5f), dy / (h * 0.5f));
            if (d >= 1) continue;
            // The cosine of 12 times the angle peaks twelve times per turn, which gives twelve
            // rays. Squaring it narrows them; between rays a base strength of 0.15 remains, on a
            // ray it is 0.9, both before the fade.
            const float ray = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12);
            c.blendPixel(x, y, mix(look.accent, look.color, d), (1 - d) * (0.15f + 0.75f * ray * ray));
        }
    }
}

// Variants above 100 are frames of the crown ring, with the phase in the last two digits. Lower
// variants are still rings that differ in thickness and studs.
void paintRing(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.5f, cx = w * 0.5f, cy = h * 0.5f;
    if (look.variant > 100) {  // crown ring: a circle of lights that chase round with the phase
        c.strokeCircle(cx, cy, r * 0.86f, r * 0.08f, solid(look.color, 0.9f));
        for (int i = 0; i < 16; ++i) {
            // The sixteen lamps stand 22.5 degrees apart, and each phase step turns them by an
            // eighth of that gap. Variant 104 is phase 4, so its lamps have moved by half a gap.
            const float a = (i + look.variant % 100 / 16.0f * 2) * kPi / 8;
            // One lamp in four is lit, and the lit place moves back by one lamp per step: variant
            // 104 lights lamps 0, 4, 8 and 12, variant 105 lights 3, 7, 11 and 15.
            const bool lit = (i + look.variant) % 4 == 0;
            c.fillCircle(cx + std::cos(a) * r * 0.86f, cy + std::sin(a) * r * 0.86f,
                         r * (lit ? 0.09f : 0.05f), solid(lit ? look.accent : lighten(look.color, 0.3f)));
        }
        return;
    }
    const float thickness = look.variant == 2 ? r * 0.16f : r * 0.12f;
    // The radius is reduced by half the thickness plus 1, so a stroke centred on it ends one pixel
    // inside the canvas instead of being cut off.
    c.strokeCircle(cx, cy, r - thickness * 0.5f - 1, thickness,
                   gradient(lighten(look.color, 0.4f), darken(look.color, 0.2f), 0, h));
    c.strokeCircle(cx, cy, r - thickness * 0.5f - 1, std::max(1.0f, thickness * 0.25f),
                   solid(look.accent, 0.8f));
    if (look.variant == 3) {
        // Twenty-four studs, 15 degrees apart, sit near the inner edge of the ring.
        for (int i = 0; i < 24; ++i) {
            const float a = i * kPi / 12;
            c.fillEllipse(cx + std::cos(a) * (r - thickness), cy + std::sin(a) * (r - thickness),
                          thickness * 0.35f, thickness * 0.35f, solid(look.accent));
        }
    }
}

// Draws a rounded bar and then adds what the variant asks for: a coin with a dollar sign, a gem, a
// light stripe or a highlight. The coin and gem are measured by the height, so they stay at the
// left end however long the bar is.
void paintBar(Canvas& c, const Look& look) {
    // vertical shares the float declaration and holds 1 or 0; it is used purely as a condition. A
    // square canvas counts as horizontal.
    const float w = c.width(), h = c.height(), vertical = h > w;
    const float r = (vertical ? w : h) * 0.45f;
    c.fillRoundRect(
        0, 0, w, h, r,
        vertical ? solid(look.color) : gradient(lighten(look.color, 0.3f), darken(look.color, 0.2f), 0, h));
    c.strokeRoundRect(0, 0, w, h, r, std::max(1.0f, std::min(w, h) * 0.1f), solid(look.accent, 0.9f));
    if (look.variant == 6) c.fillRoundRect(w * 0.2f, 2, w * 0.25f, h - 4, w * 0.1f, solid(kWhite, 0.3f));
    if (look.variant == 2) {
        c.fillCircle(h * 0.55f, h * 0.5f, h * 0.42f, solid(look.accent));
        caption(c, "$", h * 0.55f, h * 0.5f, h * 0.6f, h * 0.6f);
    }
    if (look.variant == 3) {
        c.fillPolygon(
            {{h * 0.2f, h * 0.35f}, {h * 0.55f, h * 0.12f}, {h * 0.9f, h * 0.35f}, {h * 0.55f, h * 0.88f}},
            solid(look.accent));
    }
    if (look.variant == 1 || look.variant == 4) shine(c, 0, 0, w, h, r);
}

// Variant 2 is the back of a card and returns early. Variant 0 is a red face and any other value a
// black one.
void paintCard(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = w * 0.08f;
    if (look.variant == 2) {
        c.fillRoundRect(1, 1, w - 2, h - 2, r,
                        gradient(lighten(look.color, 0.2f), darken(look.color, 0.3f), 0, h));
        c.strokeRoundRect(w * 0.06f, w * 0.06f, w * 0.88f, h - w * 0.12f, r, 2, solid(look.accent));
        // Five diamonds are centred at 20%, 35%, 50%, 65% and 80% of the height. Each is 12% high,
        // so gaps of 3% remain, and the question mark goes over the middle one.
        for (int i = 0; i < 5; ++i) {
            const float cy = h * (0.2f + 0.15f * i);
            c.fillPolygon(
                {{w * 0.5f, cy - h * 0.06f}, {w * 0.62f, cy}, {w * 0.5f, cy + h * 0.06f}, {w * 0.38f, cy}},
                solid(look.accent, 0.8f));
        }
        caption(c, "?", w * 0.5f, h * 0.5f, w * 0.3f, h * 0.2f, kWhite, look.color);
        return;
    }
    c.fillRoundRect(1, 1, w - 2, h - 2, r, solid(kWhite));
    c.strokeRoundRect(1, 1, w - 2, h - 2, r, 2, solid(0x808080));
    // Each string is the UTF-8 byte sequence of a single suit sign, written as escapes so that the
    // source file's own encoding doesn't matter.
    const char* suit = look.variant == 0 ? "\xE2\x99\xA5" : "\xE2\x99\xA0";
    caption(c, suit, w * 0.5f, h * 0.5f, w * 0.7f, h * 0.45f, look.color, look.color);
    caption(c, look.variant == 0 ? "RED" : "BLACK", w * 0.5f, h * 0.86f, w * 0.7f, h * 0.1f, look.color,
            look.color);
    caption(c, suit, w * 0.15f, h * 0.1f, w * 0.2f, h * 0.12f, look.color, look.color);
}

// Builds the chest from back to front: lid or glow, then the coins, the body and its metal bands,
// and the caption last.
void paintChest(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    // Variants 1 and 3 are open. The other variants show the closed lid and the lock plate.
    const bool open = look.variant == 1 || look.variant == 3;
    const float bodyTop = h * 0.45f;
    if (open) {
        c.glow(w * 0.5f, bodyTop, w * 0.45f, kGold, 0.8f);
        c.fillRoundRect(w * 0.12f, h * 0.05f, w * 0.76f, h * 0.32f, h * 0.06f,
                        solid(darken(look.color, 0.2f)));
        // The coins are centred on the upper edge of the body, which is painted afterwards and
        // hides their lower halves, so they seem to lie inside.
        for (int i = 0; i < 5; ++i) c.fillCircle(w * (0.3f + 0.1f * i), bodyTop, w * 0.07f, solid(kGold));
    } else {
        c.fillRoundRect(w * 0.08f, h * 0.15f, w * 0.84f, h * 0.36f, h * 0.14f,
                        gradient(lighten(look.color, 0.25f), look.color, h * 0.15f, h * 0.5f));
    }
    // The body starts at 45% of the height while the closed lid reaches down to 51%. The overlap
    // prevents a gap between the two.
    c.fillRoundRect(w * 0.08f, bodyTop, w * 0.84f, h * 0.5f, h * 0.05f,
                    gradient(look.color, darken(look.color, 0.35f), bodyTop, h));
    c.fillRect(w * 0.08f, bodyTop, w * 0.84f, h * 0.06f, solid(look.accent));
    c.fillRect(w * 0.22f, bodyTop, w * 0.07f, h * 0.5f, solid(look.accent));
    c.fillRect(w * 0.71f, bodyTop, w * 0.07f, h * 0.5f, solid(look.accent));
    if (!open)
        c.fillRoundRect(w * 0.44f, bodyTop - h * 0.05f, w * 0.12f, h * 0.16f, w * 0.02f, solid(look.accent));
    caption(c, look.text, w * 0.5f, h * 0.72f, w * 0.3f, h * 0.3f, kWhite, darken(look.color, 0.5f));
}

void paintGift(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    c.fillRoundRect(w * 0.12f, h * 0.35f, w * 0.76f, h * 0.58f, w * 0.05f,
                    gradient(lighten(look.color, 0.2f), darken(look.color, 0.3f), h * 0.35f, h));
    c.fillRoundRect(w * 0.06f, h * 0.26f, w * 0.88f, h * 0.14f, w * 0.04f, solid(lighten(look.color, 0.1f)));
    // The ribbon runs over lid and box, from 26% to 93% of the height, which is exactly where the
    // box ends.
    c.fillRect(w * 0.44f, h * 0.26f, w * 0.12f, h * 0.67f, solid(look.accent));
    c.fillEllipse(w * 0.36f, h * 0.18f, w * 0.14f, h * 0.09f, solid(look.accent));
    c.fillEllipse(w * 0.64f, h * 0.18f, w * 0.14f, h * 0.09f, solid(look.accent));
    caption(c, look.text, w * 0.5f, h * 0.66f, w * 0.5f, h * 0.3f);
}

// The shackle is a full circle drawn first. The body covers its lower half, leaving the arch.
void paintLock(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    c.strokeCircle(w * 0.5f, h * 0.4f, w * 0.24f, w * 0.1f, solid(look.accent));
    c.fillRoundRect(w * 0.14f, h * 0.42f, w * 0.72f, h * 0.52f, w * 0.08f,
                    gradient(lighten(look.color, 0.25f), darken(look.color, 0.25f), h * 0.42f, h * 0.94f));
    c.fillCircle(w * 0.5f, h * 0.62f, w * 0.07f, solid(kInk));
    c.fillRect(w * 0.47f, h * 0.62f, w * 0.06f, h * 0.16f, solid(kInk));
}

// Variant 2 points down, variant 1 left, and any other value right.
void paintArrow(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    std::vector<Point> p;
    if (look.variant == 2) {
        p = {{w * 0.2f, 0}, {w * 0.8f, 0}, {w * 0.8f, h * 0.5f}, {w, h * 0.5f},
             {w * 0.5f, h}, {0, h * 0.5f}, {w * 0.2f, h * 0.5f}};
    } else {
        p = {{0, h * 0.28f}, {w * 0.6f, h * 0.28f}, {w * 0.6f, 0}, {w, h * 0.5f},
             {w * 0.6f, h},  {w * 0.6f, h * 0.72f}, {0, h * 0.72f}};
        // The left arrow is the right one mirrored across the canvas: the tip at x = w moves to 0.
        // A change to the shape above so applies to both directions.
        if (look.variant == 1) {
            for (Point& pt : p) pt.x = w - pt.x;
        }
    }
    c.fillPolygon(p, gradient(lighten(look.color, 0.3f), darken(look.color, 0.25f), 0, h));
    const float textY = look.variant == 2 ? h * 0.3f : h * 0.5f;
    // The text is centred on the shaft side, away from the tip: at 45% of the width for the right
    // arrow and at 55% for the left one.
    caption(c, look.text, w * 0.45f + (look.variant == 1 ? w * 0.1f : 0), textY, w * 0.56f, h * 0.34f);
}

// Draws strokes and no filling, so the middle stays as it was and a picture behind the frame can
// show through.
void paintFrame(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    if (look.variant == 1) {
        const float r = std::min(w, h) * 0.5f;
        c.strokeCircle(w * 0.5f, h * 0.5f, r * 0.9f, r * 0.16f,
                       gradient(lighten(look.color, 0.3f), look.accent, 0, h));
        c.strokeCircle(w * 0.5f, h * 0.5f, r * 0.82f, 1.5f, solid(darken(look.accent, 0.4f)));
        return;
    }
    // The border is 5% of the width but at least 4 pixels, so it doesn't vanish on small frames.
    // The accent line below is inset by 0.8 of this thickness on each side.
    const float t = std::max(4.0f, w * 0.05f);
    c.strokeRoundRect(0, 0, w, h, t * 1.5f, t,
                      gradient(lighten(look.color, 0.2f), darken(look.color, 0.2f), 0, h));
    c.strokeRoundRect(t * 0.8f, t * 0.8f, w - t * 1.6f, h - t * 1.6f, t, 1.5f, solid(look.accent));
}

// Paints a war road from the shared cell table, so that the drawn cells match the positions given
// there. It needs twelve cells per road and a variant of at least 1.
void paintRoad(Canvas& c, const Look& look) {
    // The cell positions are measured on a road 246 wide, and k converts them to this canvas: at a
    // width of 492 a cell at x = 100 lands at 200.
    const float w = c.width(), h = c.height(), k = w / 246.0f;
    c.fillRect(0, 0, w, h, gradient(lighten(look.color, 0.15f), darken(look.color, 0.3f), 0, h));
    // Variants count from 1 while the table counts from 0. Higher variants start over with the
    // first road, but the number painted at the end is still their own.
    const auto& cells = kWarRoadCells[(look.variant - 1) % kWarRoads];
    auto at = [&](int i) { return Point{cells[i].x * k, cells[i].fromTop * k}; };
    const Point start{cells[0].x * k, h};
    // The loop makes twelve pieces: -1 joins the start below the first cell to that cell, and 10
    // joins the last two cells. Going on to 11 would read past the twelfth cell.
    for (int i = -1; i < 11; ++i) {  // the path from the bottom edge through every cell
        const Point a = i < 0 ? start : at(i), b = at(i + 1);
        // Thirteen overlapping discs per piece stand in for a thick line with round ends, so the
        // bends have no gaps.
        for (int s = 0; s <= 12; ++s) {
            const float t = s / 12.0f;
            c.fillCircle(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 13 * k, solid(look.accent));
        }
    }
    // The cells go on after the whole path is painted, otherwise later pieces would cover them.
    // The fourth, eighth and twelfth are larger and red.
    for (int i = 0; i < 12; ++i) {
        const bool guarded = i == 3 || i == 7 || i == 11;
        c.fillCircle(at(i).x, at(i).y, (guarded ? 16 : 9) * k,
                     solid(guarded ? 0xB03020 : darken(look.accent, 0.3f)));
    }
    caption(c, std::to_string(look.variant).c_str(), w * 0.82f, h * 0.95f, w * 0.2f, h * 0.04f, kWhite, kInk);
}

// Varies one creature by the variant: the remainder by 3 sets the number of horns and the width of
// the mouth, and the remainder by 2 the size of the eyes.
void paintMonster(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), cx = w * 0.5f, cy = h * 0.56f, r = std::min(w, h) * 0.38f;
    const int v = look.variant;
    // One to three horns are spread evenly around the centre: with three they stand at -0.7r, 0
    // and 0.7r. They are drawn before the head, which hides their lower ends.
    for (int i = 0; i < 1 + v % 3; ++i) {
        const float x = cx + (i - (v % 3) * 0.5f) * r * 0.7f;
        c.fillPolygon({{x - r * 0.2f, cy - r * 0.7f}, {x + r * 0.2f, cy - r * 0.7f}, {x, cy - r * 1.35f}},
                      solid(0xF0E0C0));
    }
    c.fillCircle(cx, cy, r, gradient(lighten(look.color, 0.3f), darken(look.color, 0.3f), cy - r, cy + r));
    const float eye = r * (0.22f + 0.04f * (v % 2));
    c.fillCircle(cx - r * 0.38f, cy - r * 0.15f, eye, solid(kWhite));
    c.fillCircle(cx + r * 0.38f, cy - r * 0.15f, eye, solid(kWhite));
    // Both pupils are moved 0.05r to the right within their eyes, so the monster looks to one
    // side.
    c.fillCircle(cx - r * 0.33f, cy - r * 0.12f, eye * 0.5f, solid(kInk));
    c.fillCircle(cx + r * 0.43f, cy - r * 0.12f, eye * 0.5f, solid(kInk));
    c.fillEllipse(cx, cy + r * 0.45f, r * (0.3f + 0.08f * (v % 3)), r * 0.14f, solid(kInk));
}

// Variant 0 is the finished picture and returns early. The other variants are loose pieces that
// differ in colour and caption.
void paintPuzzle(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    if (look.variant == 0) {  // the whole picture, with the cut lines of its seven pieces
        c.fillRect(0, 0, w, h, gradient(0x6EC6FF, 0x2E7D32, 0, h));
        c.fillCircle(w * 0.72f, h * 0.2f, w * 0.12f, solid(0xFFE070));
        c.fillShape([&](float x, float y) { return h * (0.55f + 0.05f * std::sin(x / w * 7)) - y; }, 0, 0, w,
                    h, solid(0x3E8E41));
        // Six lines divide the height into seven equal strips. Each line is 2 thick, so starting 1
        // higher centres it on the cut.
        for (int i = 1; i < 7; ++i) c.fillRect(0, h * i / 7.0f - 1, w, 2, solid(kWhite, 0.6f));
        c.strokeRoundRect(0, 0, w, h, 4, 3, solid(look.accent));
        caption(c, "PUZZLE", w * 0.5f, h * 0.85f, w * 0.7f, h * 0.1f, kWhite, kInk);
        return;
    }
    // Variant 8 keeps the given colour. The others turn the hue by 40 per number, so variant 1 is
    // turned by 40 and variant 7 by 280.
    const std::uint32_t color = look.variant == 8 ? look.color : hueShift(look.color, look.variant * 40.0f);
    // The body leaves 18% free at the top and on the right for the knobs. A knob's radius is at
    // most 0.2 * 0.66 = 13.2% of the height and 0.2 * 0.7 = 14% of the width, so both stay on the
    // canvas.
    const float x0 = w * 0.12f, y0 = h * 0.18f, pw = w * 0.7f, ph = h * 0.66f, knob = std::min(pw, ph) * 0.2f;
    const Paint paint = gradient(lighten(color, 0.35f), darken(color, 0.25f), 0, h);
    c.fillRoundRect(x0, y0, pw, ph, knob * 0.3f, paint);
    c.fillCircle(x0 + pw * 0.5f, y0, knob, paint);
    c.fillCircle(x0 + pw, y0 + ph * 0.5f, knob, paint);
    caption(c, look.text.empty() ? "?" : look.text, x0 + pw * 0.5f, y0 + ph * 0.5f, pw * 0.6f, ph * 0.6f);
}

// Draws one frame of falling streaks, with the variant as the frame number.
void paintStreak(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    // The seed is fixed, not taken from the variant, so every frame has the same streaks and they
    // appear to move. paintSparkle relies on the same idea.
    Dice dice(3);
    for (int i = 0; i < 14; ++i) {
        const float x = dice.next() * w, len = h * (0.2f + 0.3f * dice.next());
        // Each frame moves a streak down by an eighth of the height. Wrapping at h + len and then
        // subtracting len lets it leave fully before it returns above the top: with h = 80, len =
        // 20 and a start of 70, variant 2 gives 70 and variant 3 gives -20.
        const float y = std::fmod(dice.next() * h + look.variant * h / 8.0f, h + len) - len;
        c.fillRoundRect(x, y, 2 + dice.next() * 3, len, 2,
                        gradient(look.color, look.accent, y, y + len, 0.55f));
    }
}

// Draws twelve dots on a circle, starting at the top. Size and opacity grow with age, so the
// frames show a bright head with a fading tail.
void paintSpinner(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.36f;
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6 - kPi / 2;
        // A full turn takes 13 frames, as variant 13 would shift by exactly 12 dots. Adding 12
        // keeps the value from going negative up to that variant, because fmod keeps the sign. In
        // variant 0 dot 0 gets age 0 and dot 11 gets 11 / 12.
        const float age = std::fmod(12 + i - look.variant * 12.0f / 13.0f, 12.0f) / 12.0f;
        c.fillCircle(w * 0.5f + std::cos(a) * r, h * 0.5f + std::sin(a) * r, r * (0.12f + 0.08f * age),
                     solid(mix(look.accent, look.color, age), 0.3f + 0.7f * age));
    }
}

// Draws one frame of a burst whose phase is a tenth of the variant. From phase 0 to 1 the sparks
// move outward, shrink to 40% of their size and fade to half opacity, while the glow in the middle
// goes out.
void paintSparkle(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), phase = look.variant / 10.0f;
    Dice dice(11);
    for (int i = 0; i < 8; ++i) {
        const float a = dice.next() * 2 * kPi,
                    d = (0.15f + 0.3f * phase) * std::min(w, h) * (0.6f + 0.4f * dice.next());
        const float r = std::min(w, h) * 0.12f * (1 - phase * 0.6f);
        c.fillPolygon(starPoints(w * 0.5f + std::cos(a) * d, h * 0.5f + std::sin(a) * d, r, r * 0.25f, 4),
                      solid(i % 2 ? look.color : look.accent, 1 - phase * 0.5f));
    }
    c.glow(w * 0.5f, h * 0.5f, std::min(w, h) * 0.3f, look.accent, 0.5f * (1 - phase));
}

void paintSplash(Canvas& c, const Look& look) {
    // Place of a diagonal band along x + y. With w = 200 and h = 100, variant 0 gives -50, off the
    // canvas at the upper left, variant 5 gives 100, and variant 10 gives 250, near the lower
    // right corner.
    const float w = c.width(), h = c.height(), center = (look.variant / 10.0f) * (w + h) - h * 0.5f;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float d = std::fabs(x + y - center) / (w * 0.1f);
            // The inner 40% of the band takes the main colour and the rest the accent, both fading
            // towards the edges of the band.
            if (d < 1) c.blendPixel(x, y, d < 0.4f ? look.color : look.accent, (1 - d) * 0.85f);
        }
    }
}

// Draws a rimmed dot, with a star on it for variant 1 and a head and shoulders for variant 2.
// Other variants stay plain.
void paintDot(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.45f;
    c.fillCircle(w * 0.5f, h * 0.5f, r, solid(darken(look.color, 0.4f)));
    c.fillCircle(w * 0.5f, h * 0.5f, r * 0.82f, gradient(lighten(look.color, 0.4f), look.color, 0, h));
    if (look.variant == 1)
        c.fillPolygon(starPoints(w * 0.5f, h * 0.52f, r * 0.6f, r * 0.25f, 5), solid(kWhite));
    if (look.variant == 2) {
        c.fillCircle(w * 0.5f, h * 0.38f, r * 0.28f, solid(kWhite));
        c.fillEllipse(w * 0.5f, h * 0.68f, r * 0.45f, r * 0.25f, solid(kWhite));
    }
}

void paintAvatar(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.5f;
    c.fillCircle(w * 0.5f, h * 0.5f, r, gradient(lighten(look.color, 0.3f), darken(look.color, 0.3f), 0, h));
    c.fillCircle(w * 0.5f, h * 0.4f, r * 0.32f, solid(look.accent));
    c.fillEllipse(w * 0.5f, h * 0.88f, r * 0.6f, r * 0.35f, solid(look.accent));
}

// Six petals lie 60 degrees apart. Their far edges are at 2.2 * 0.22 = 0.484 of the shorter side,
// just inside the canvas, and the centre disc is drawn last to cover the place where they meet.
void paintFlower(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.22f;
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3;
        c.fillCircle(w * 0.5f + std::cos(a) * r * 1.2f, h * 0.5f + std::sin(a) * r * 1.2f, r,
                     gradient(lighten(look.color, 0.4f), look.color, 0, h));
    }
    c.fillCircle(w * 0.5f, h * 0.5f, r * 0.8f, solid(look.accent));
}

// Four feathers lie one below the other. They are spaced 20% of the height apart and 24% high, so
// they overlap, and each is narrower than the one above.
void paintWing(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    for (int i = 0; i < 4; ++i) {
        c.fillEllipse(w * 0.5f, h * (0.2f + 0.2f * i), w * (0.45f - 0.07f * i), h * 0.12f,
                      gradient(lighten(look.color, 0.3f), look.accent, 0, h));
    }
}

void paintCrown(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), cw = std::min(w, h * 1.3f), x0 = (w - cw) * 0.5f;
    // Without text the crown fills the height. With text its base rises to 62% to make room for
    // the caption below.
    const float top = h * 0.1f, base = h * (look.text.empty() ? 0.9f : 0.62f);
    c.fillPolygon({{x0, top + h * 0.15f},
                   {x0 + cw * 0.25f, base - h * 0.3f},
                   {x0 + cw * 0.5f, top},
                   {x0 + cw * 0.75f, base - h * 0.3f},
                   {x0 + cw, top + h * 0.15f},
                   {x0 + cw * 0.88f, base},
                   {x0 + cw * 0.12f, base}},
                  gradient(lighten(look.color, 0.4f), darken(look.color, 0.2f), top, base));
    c.fillCircle(x0 + cw * 0.5f, base - h * 0.12f, h * 0.06f, solid(look.accent));
    if (!look.text.empty())
        caption(c, look.text, w * 0.5f, h * 0.82f, w * 0.9f, h * 0.34f, kWhite, look.accent);
}

void paintBubble(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), r = std::min(w, h) * 0.45f;
    c.fillCircle(w * 0.5f, h * 0.5f, r, solid(look.color, 0.25f));
    c.strokeCircle(w * 0.5f, h * 0.5f, r, std::max(1.5f, r * 0.12f), solid(look.accent, 0.9f));
    c.fillEllipse(w * 0.38f, h * 0.35f, r * 0.3f, r * 0.18f, solid(kWhite, 0.8f));
}

// Lays out text as a table, with line breaks between rows and '|' between cells. It first measures
// all rows and then draws them, because a column's width depends on its longest entry anywhere in
// the table.
void paintTable(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    const int machine = look.variant / 100;
    // A plain list without a machine number and without any '|' gets no backdrop, so its lines
    // stand directly on whatever is behind.
    const bool framed = machine > 0 || look.text.find('|') != std::string::npos;
    if (framed) {
        const std::uint32_t base = machine > 0 ? darken(look.color, 0.55f) : 0x1E2433;
        c.fillRoundRect(0, 0, w, h, h * 0.04f, solid(base, 0.92f));
        c.strokeRoundRect(0, 0, w, h, h * 0.04f, 2, solid(machine > 0 ? look.accent : look.color));
    }
    const std::vector<std::string> rows = split(look.text, '\n');
    // Columns share the width by the length of their longest entry.
    std::vector<float> weights;
    for (const std::string& row : rows) {
        const std::vector<std::string> cells = split(row, '|');
        // New columns start at a weight of 3, so short entries still get room and the total below
        // can't be 0 for a row with cells. Lengths are counted in bytes, so characters outside
        // ASCII weigh more.
        if (weights.size() < cells.size()) weights.resize(cells.size(), 3);
        for (size_t k = 0; k < cells.size(); ++k)
            weights[k] = std::max(weights[k], static_cast<float>(cells[k].size()));
    }
    // Empty text gives no rows, and the lower limit of 1 avoids a division by zero. A blank line
    // has no cells but still takes up its height.
    const float pad = framed ? h * 0.04f : 0, rowH = (h - 2 * pad) / std::max<size_t>(1, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const float cy = pad + rowH * (i + 0.5f);
        if (framed && i % 2 == 1)
            c.fillRect(w * 0.02f, cy - rowH * 0.45f, w * 0.96f, rowH * 0.9f, solid(kWhite, 0.06f));
        const std::vector<std::string> cells = split(rows[i], '|');
        // The total covers this row's cells alone, so a row with fewer cells spreads over the full
        // width. Two columns with weights 3 and 6 get a third and two thirds, while a single cell
        // gets everything.
        float total = 0;
        for (size_t k = 0; k < cells.size(); ++k) total += weights[k];
        float x = 0;
        for (size_t k = 0; k < cells.size(); ++k) {
            const float cellW = w * weights[k] / total;
            const std::uint32_t ink =
                (i == 0 && machine > 0) ? look.accent : (machine > 0 ? kWhite : look.color);
            caption(c, cells[k], x + cellW * 0.5f, cy, cellW * 0.92f, rowH * 0.62f, ink, kInk);
            x += cellW;
        }
    }
}

// The machines' paylines as the slot engine plays them: row (0 = top) on each reel.
std::vector<std::vector<int>> paylineRows() {
    std::vector<std::vector<int>> rows;
    for (const std::string& text : korvel::machine_rules::game_paylines()) {
        std::vector<int> line;
        // stoi throws when a part doesn't start with a number, so a line must be plain numbers
        // with commas between them and no comma at the end.
        for (const std::string& part : split(text, ',')) line.push_back(std::stoi(part));
        rows.push_back(line);
    }
    return rows;
}

// Draws a chart of small boxes, one per payline, each with its line traced across the reels and
// its number below. The lines come from the engine's rules instead of a copy, so the chart follows
// them when they change.
void paintPaylines(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height(), top = h * 0.1f;
    caption(c, look.text, w * 0.5f, top * 0.5f, w * 0.5f, top * 0.8f, look.color, kInk);
    const std::vector<std::vector<int>> paylines = paylineRows();
    const int count = static_cast<int>(paylines.size()), rows = korvel::machine_rules::for_machine(1, 1).rows;
    const float cellW = w / 10.0f, cellH = (h - top) / 5.0f;
    // The grid is ten across and five down, so drawing stops at 50 lines. Index 11 goes to the
    // second column of the second row and is labelled 12.
    for (int i = 0; i < count && i < 50; ++i) {
        const float x0 = (i % 10) * cellW + cellW * 0.08f, y0 = top + (i / 10) * cellH + cellH * 0.1f;
        const float gw = cellW * 0.84f, gh = cellH * 0.62f;
        c.fillRoundRect(x0, y0, gw, gh, 3, solid(look.accent, 0.9f));
        std::vector<Point> line;
        const int reels = static_cast<int>(paylines[i].size());
        // Each reel adds a point in the middle of its column and of the row it uses: with 5 reels,
        // reel 0 sits at 10% of the box's width and reel 4 at 90%.
        for (int reel = 0; reel < reels; ++reel)
            line.push_back({x0 + gw * (reel + 0.5f) / reels, y0 + gh * (paylines[i][reel] + 0.5f) / rows});
        for (int s = 0; s + 1 < reels; ++s) {
            for (int k = 0; k <= 8; ++k) {
                const float t = k / 8.0f;
                // Nine small discs per piece trace the line. Turning the hue by 7.2 per line
                // spreads 50 lines over one full turn of the colour wheel.
                c.fillCircle(line[s].x + (line[s + 1].x - line[s].x) * t,
                             line[s].y + (line[s + 1].y - line[s].y) * t, 1.3f,
                             solid(hueShift(0xFF4040, i * 7.2f)));
            }
        }
        caption(c, std::to_string(i + 1).c_str(), x0 + gw * 0.5f, y0 + gh + cellH * 0.14f, gw, cellH * 0.22f,
                kWhite, kInk);
    }
}

void paintToggle(Canvas& c, const Look& look) {
    // on holds 1 or 0 as a float and is used as a condition. Variant 0 is the switched-on state,
    // any other value is off.
    const float w = c.width(), h = c.height(), on = look.variant == 0;
    c.fillRoundRect(0, 0, w, h, h * 0.5f,
                    gradient(lighten(look.color, 0.2f), darken(look.color, 0.2f), 0, h));
    c.strokeRoundRect(0, 0, w, h, h * 0.5f, 1.5f, solid(darken(look.color, 0.5f)));
    // The knob goes to the right end when on and to the left end when off, and the caption below
    // moves to the other half so the knob doesn't cover it.
    const float knobX = on ? w - h * 0.5f : h * 0.5f;
    c.fillCircle(knobX, h * 0.5f, h * 0.4f, gradient(kWhite, 0xC8C8C8, 0, h));
    caption(c, look.text, on ? w * 0.38f : w * 0.62f, h * 0.5f, w * 0.45f, h * 0.6f);
}

// Variants 0 to 3 borrow the coin, star, glow and bubble painters and pass the Look on unchanged.
// That works because those four don't read the variant; one that starts to would receive the
// particle's number.
void paintParticle(Canvas& c, const Look& look) {
    switch (look.variant) {
        case 0:
            paintCoin(c, look);
            break;
        case 1:
            paintStar(c, look);
            break;
        case 2:
            paintGlow(c, look);
            break;
        case 3:
            paintBubble(c, look);
            break;
        case 4: {
            const float w = c.width(), h = c.height();
            c.fillCircle(w * 0.5f, h * 0.62f, w * 0.32f, solid(look.color));
            c.fillPolygon({{w * 0.5f, h * 0.08f}, {w * 0.78f, h * 0.55f}, {w * 0.22f, h * 0.55f}},
                          solid(look.color));
            break;
        }
        default: {
            const float w = c.width(), h = c.height();
            c.glow(w * 0.5f, h * 0.5f, w * 0.5f, look.color, 0.9f);
            c.fillPolygon(starPoints(w * 0.5f, h * 0.5f, w * 0.48f, w * 0.08f, 4), solid(look.accent));
            break;
        }
    }
}

// Declared early because painterFor refers to it, while its definition comes later, after the
// helpers it uses.
void paintPanel(Canvas& c, const Look& look);

using PaintFunction = void (*)(Canvas&, const Look&);

// Maps a style to its painter. A new style needs a case here, otherwise it is drawn as a panel by
// the return at the end.
PaintFunction painterFor(Style style) {
    switch (style) {
        case Style::Background:
            return paintBackground;
        case Style::Panel:
            return paintPanel;
        case Style::Button:
            return paintButton;
        case Style::RoundButton:
            return paintRoundButton;
        case Style::Label:
            return paintLabel;
        case Style::Ribbon:
            return paintRibbon;
        case Style::Symbol:
            return paintSymbol;
        case Style::Digit:
            return paintDigit;
        case Style::Coin:
            return paintCoin;
        case Style::Gem:
            return paintGem;
        case Style::Star:
            return paintStar;
        case Style::Glow:
            return paintGlow;
        case Style::Rays:
            return paintRays;
        case Style::Ring:
            return paintRing;
        case Style::Bar:
            return paintBar;
        case Style::Card:
            return paintCard;
        case Style::Chest:
            return paintChest;
        case Style::Gift:
            return paintGift;
        case Style::Lock:
            return paintLock;
        case Style::Arrow:
            return paintArrow;
        case Style::Frame:
            return paintFrame;
        case Style::Road:
            return paintRoad;
        case Style::Monster:
            return paintMonster;
        case Style::Puzzle:
            return paintPuzzle;
        case Style::Streak:
            return paintStreak;
        case Style::Spinner:
            return paintSpinner;
        case Style::Sparkle:
            return paintSparkle;
        case Style::Splash:
            return paintSplash;
        case Style::Dot:
            return paintDot;
        case Style::Avatar:
            return paintAvatar;
        case Style::Flower:
            return paintFlower;
        case Style::Wing:
            return paintWing;
        case Style::Crown:
            return paintCrown;
        case Style::Bubble:
            return paintBubble;
        case Style::Table:
            return paintTable;
        case Style::Paylines:
            return paintPaylines;
        case Style::Toggle:
            return paintToggle;
        case Style::Particle:
            return paintParticle;
    }
    return paintPanel;
}

void paintPlainPanel(Canvas& c, const Look& look, float r) {
    const float w = c.width(), h = c.height(), edge = std::max(2.0f, std::min(w, h) * 0.025f);
    c.fillRoundRect(0, 0, w, h, r, gradient(lighten(look.color, 0.15f), darken(look.color, 0.3f), 0, h));
    c.strokeRoundRect(0, 0, w, h, r, edge, solid(look.accent));
    // The thin inner line is inset by 1.6 edge widths on each side. Its corner radius shrinks with
    // it and is held at 0 or above, since a small r would otherwise make it negative.
    c.strokeRoundRect(edge * 1.6f, edge * 1.6f, w - edge * 3.2f, h - edge * 3.2f, std::max(0.0f, r - edge), 1,
                      solid(lighten(look.accent, 0.5f), 0.5f));
}

// A machine's poster in the selector (variant 7xx) or a world-2 panel that is not yet open (8xx).
void paintPoster(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    // The hundreds tell the two kinds apart and the last two digits are the machine: 703 is the
    // open poster of machine 3, and 803 would be a locked one.
    const bool locked = look.variant / 100 == 8;
    paintPlainPanel(c, look, w * 0.06f);
    c.glow(w * 0.5f, h * 0.38f, w * 0.5f, lighten(look.color, 0.5f), 0.5f);
    caption(c, look.text, w * 0.5f, h * 0.12f, w * 0.86f, h * 0.11f, kWhite, darken(look.color, 0.6f));
    if (locked) {
        c.fillRoundRect(w * 0.36f, h * 0.42f, w * 0.28f, h * 0.24f, w * 0.03f, solid(0xB0B0B8));
        c.strokeCircle(w * 0.5f, h * 0.42f, w * 0.09f, w * 0.035f, solid(0xB0B0B8));
        caption(c, "COMING SOON", w * 0.5f, h * 0.8f, w * 0.8f, h * 0.1f, kGold, kInk);
        return;
    }
    // Text and variant are only starting values; the loop sets both again for each tile.
    Look symbol{Style::Symbol, look.color, look.accent, "7", (look.variant % 100) * 100 + 7};
    for (int i = 0; i < 3; ++i) {
        // A fresh square canvas per tile lets paintSymbol work as it does for a real symbol, with
        // its sizes taken from the tile instead of the poster. Being square, it never gets the
        // two-cell treatment.
        Canvas cell(static_cast<int>(w * 0.27f), static_cast<int>(w * 0.27f));
        symbol.text = std::to_string(7 + i % 2);
        symbol.variant = (look.variant % 100) * 100 + 7 + i % 2;
        // The middle tile replaces what was just set. For variant 703 the three tiles become 307,
        // 310 and 307, captioned 7, WILD and 7.
        if (i == 1) {
            symbol.text = "WILD";
            symbol.variant = (look.variant % 100) * 100 + 10;
        }
        paintSymbol(cell, symbol);
        // Tiles are 27% of the width and start at 6%, 36% and 66%, which leaves gaps of 3% and
        // ends at 93%.
        c.composite(cell.surface(), static_cast<int>(w * (0.06f + 0.3f * i)), static_cast<int>(h * 0.3f));
    }
}

// Chooses between panel kinds by variant. Posters, the top bar and the lobby panel are complete in
// themselves and return early; the rest share the plain panel and add their own details on top.
void paintPanel(Canvas& c, const Look& look) {
    const float w = c.width(), h = c.height();
    const int v = look.variant;
    if (v >= 700) return paintPoster(c, look);
    if (v == 4) {  // full-width bar across the top of the screen
        c.fillRect(0, 0, w, h, gradient(lighten(look.color, 0.2f), darken(look.color, 0.3f), 0, h));
        c.fillRect(0, h - 3, w, 3, solid(look.accent));
        return;
    }
    if (v == 6) {  // the lobby's bottom panel: its edge sits low so the selectors' name plates show above it
        const float top = h * 0.15f, edge = std::max(2.0f, h * 0.025f);
        c.fillRoundRect(0, top, w, h - top, h * 0.06f,
                        gradient(lighten(look.color, 0.15f), darken(look.color, 0.3f), top, h));
        c.strokeRoundRect(0, top, w, h - top, h * 0.06f, edge, solid(look.accent));
        c.fillRect(0, top, w, h * 0.03f, solid(look.accent));
        return;
    }
    // Variant 2 gets almost half its height as corner radius and so becomes a plate with round
    // ends.
    paintPlainPanel(c, look, v == 2 ? h * 0.45f : std::min(w, h) * 0.06f);
    if (v == 1) {  // the reel window: five dark reels of 270 x 1050 with 5 between them
        const float k = w / 1440.0f;
        for (int reel = 0; reel < 5; ++reel) {
            // Positions follow a window 1440 wide. The last reel ends at 35 + 4 * 275 + 270 =
            // 1405, which leaves the same margin of 35 on the right as on the left.
            c.fillRoundRect((35 + reel * 275) * k, 35 * k, 270 * k, 1050 * k, 8 * k,
                            gradient(0x101828, 0x283850, 35 * k, 1085 * k));
        }
    }
    // The game scene puts its counter a little below the plate's centre: the caption takes the top.
    if (v == 2 && !look.text.empty())
        caption(c, look.text, w * 0.5f, h * 0.2f, w * 0.5f, h * 0.26f, look.accent, kInk);
    if (v == 5) caption(c, look.text, w * 0.5f, h * 0.93f, w * 0.7f, h * 0.1f, look.accent, kInk);
    if (v == 9) {  // level-up panel: heading, then the captions beside the two counters
        // The numbers below are positions on a panel 960 wide, and k converts them to the canvas.
        const float k = w / 960.0f;
        caption(c, look.text, w * 0.5f, 120 * k, w * 0.8f, 140 * k, kGold, kInk);
        caption(c, "LEVEL", 478 * k, 300 * k, 300 * k, 70 * k, kWhite, kInk);
        caption(c, "REWARD", 230 * k, 574.5f * k, 280 * k, 70 * k, kWhite, kInk);
    }
    if (v == 0 && !look.text.empty())
        caption(c, look.text, w * 0.5f, h * 0.07f, w * 0.6f, h * 0.09f, look.accent, kInk);
}

}  // namespace

// Converts a design length to whole pixels by scaling and rounding. The result is at least 1, so a
// very thin piece of art still gets a canvas with some area.
int pixels(float designLength) {
    return std::max(1, static_cast<int>(std::lround(designLength * kContentScale)));
}

// Takes the size in pixels as it is, without kContentScale. The painter draws into the new canvas,
// which is handed to the caller by value.
Canvas ArtPainter::paint(const Look& look, int width, int height) const {
    Canvas canvas(width, height);
    painterFor(look.style)(canvas, look);
    return canvas;
}

// Takes its size from the Art in design units and converts it with pixels before painting, so a
// caller mustn't scale it beforehand.
Canvas ArtPainter::paint(const Art& art) const {
    return paint(art.look, pixels(art.width), pixels(art.height));
}

}  // namespace assetgen
