/*
 * Draws frames through an SDL_Renderer: nodes' triangles and quads become pixel-space vertices
 * that collect in one batch until the texture, blend mode, scissor or target changes, and flush()
 * then sends them. beginFrame settles the design-to-pixel mapping that append uses, and endFrame
 * sends the last batch and presents. Stencil clipping runs on a stack of layers, each with a
 * pooled content target and mask target, which endClip multiplies together and blends into the
 * target below. The scissor stack is shared with clipping, so every begin must be matched by its
 * end in nested order.
 */
#include "stage/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "stage/base/Log.h"
#include "stage/render/Texture2D.h"

namespace stage {

namespace {

// Tells renderers apart when Texture2D looks up or drops its uploads. A new SDL_Renderer can be
// given the address of a destroyed one, so the pointer alone would not do. Numbers start at 1.
unsigned nextSerial() {
    static unsigned serial = 0;
    return ++serial;
}

// Any number without a case of its own, not just the two named at the default, ends up as source
// alpha.
SDL_BlendFactor sdlFactor(uint32_t gl) {
    switch (gl) {
        case BlendFunc::ZERO:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFunc::ONE:
            return SDL_BLENDFACTOR_ONE;
        case BlendFunc::SRC_COLOR:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFunc::ONE_MINUS_SRC_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFunc::ONE_MINUS_SRC_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFunc::DST_ALPHA:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFunc::ONE_MINUS_DST_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFunc::DST_COLOR:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFunc::ONE_MINUS_DST_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default:
            return SDL_BLENDFACTOR_SRC_ALPHA;  // SRC_ALPHA, and SATURATE which SDL lacks
    }
}

// Both equations add; the first pair of factors weighs colour, the second alpha.
SDL_BlendMode compose(SDL_BlendFactor src, SDL_BlendFactor dst, SDL_BlendFactor srcA, SDL_BlendFactor dstA) {
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, srcA, dstA, SDL_BLENDOPERATION_ADD);
}

// Layers hold premultiplied colour (what blending into a transparent target produces).
const SDL_BlendMode kPremultiplied = compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                             SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
// Drawn with the mask as source: the result is destination times mask alpha, in colour and alpha
// alike, and the mask's own colour adds nothing. Mask alpha 255 leaves a content pixel as it was,
// 0 wipes it to transparent.
const SDL_BlendMode kKeepInside =
    compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
// The reverse for inverted clipping: destination times (1 - mask alpha), so pixels under the
// stencil are wiped and the rest stay.
const SDL_BlendMode kKeepOutside = compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                           SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);

}  // namespace

// The window stays the caller's: nothing here destroys it, and it must outlive the renderer. The
// returned object comes from new. nullptr for a null window or when neither an accelerated nor a
// software renderer can be made.
SdlRenderer* SdlRenderer::createForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    // Must come before SDL_CreateRenderer, which reads the hint once while creating.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        log("renderer: no accelerated renderer (%s); falling back to software", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        log("renderer: cannot create a renderer (%s)", SDL_GetError());
        return nullptr;
    }
    return new SdlRenderer(r);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer), _serial(nextSerial()) {
    // SDL reports an unsupported blend mode only when it is set on a texture, so a throwaway 1x1
    // target is used to ask. The answer decides whether endClip can apply masks and whether
    // blendModeFor may compose modes.
    SDL_Texture* probe =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    _customBlending = probe && SDL_SetTextureBlendMode(probe, kPremultiplied) == 0;
    if (probe) SDL_DestroyTexture(probe);
    SDL_RendererInfo info;
    // Selects the quad splitting in append. A failed query counts as not software.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!_customBlending)
        log("renderer: %s has no custom blend modes; clipping and some blends are approximate",
            getBackendName().c_str());
    SDL_GetRendererOutputSize(_renderer, &_outputW, &_outputH);
}

SdlRenderer::~SdlRenderer() {
    destroyRenderer();
}

// May run twice: a subclass that owns the window calls it before destroying that window, and the
// base destructor then returns at the null check.
void SdlRenderer::destroyRenderer() {
    if (!_renderer) return;
    // Pooled and layer textures go first, because SDL_DestroyRenderer frees the textures still
    // attached to it and these pointers would then dangle.
    for (SDL_Texture* t : _freeTargets) SDL_DestroyTexture(t);
    _freeTargets.clear();
    for (Layer& l : _layers) {
        if (l.content) SDL_DestroyTexture(l.content);
        if (l.mask) SDL_DestroyTexture(l.mask);
    }
    _layers.clear();
    Texture2D::rendererDestroyed(_serial);  // SDL frees every upload with the renderer
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
}

std::string SdlRenderer::getBackendName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0) return "unknown";
    return info.name;
}

// originPixels is the pixel of the design area's top-left corner, the design point (0,
// designHeight). With the flag set, updateMapping refreshes only the output size and leaves these
// values alone.
void SdlRenderer::setDesignMapping(const Vec2& originPixels, float scaleX, float scaleY, float designHeight) {
    _explicitMapping = true;
    _originX = originPixels.x;
    _originY = originPixels.y;
    _scaleX = scaleX;
    _scaleY = scaleY;
    _designH = designHeight;
}

void SdlRenderer::updateMapping() {
    // Read even with an explicit mapping, since clip targets, regions and the pool's size check
    // all depend on the current output size.
    SDL_GetRendererOutputSize(_renderer, &_outputW, &_outputH);
    if (_explicitMapping) return;
    const ViewMapping& mapping = getViewMapping();
    Size design = mapping.design;
    Size frame = mapping.frame;
    if (design.width <= 0 || design.height <= 0) {
        // Without a design size one design point is one output pixel: the fit further down then
        // gives a scale of 1 and an origin of (0, 0).
        design = Size(static_cast<float>(_outputW), static_cast<float>(_outputH));
    }
    _designH = design.height;
    if (frame.width == _outputW && frame.height == _outputH) {
        // The director fitted the design area into this very frame: use its policy's viewport.
        _scaleX = mapping.scaleX;
        _scaleY = mapping.scaleY;
        _originX = mapping.viewportOrigin.x;
        _originY = mapping.viewportOrigin.y;
        return;
    }
    // Another output size (a screenshot of a different size): show-all into it.
    float s = std::min(_outputW / design.width, _outputH / design.height);
    // One scale for both axes, with the spare space split evenly. A 480x320 design in 800x600
    // gives min(1.667, 1.875) = 1.667, so originX is 0 and originY is (600 - 533.3) / 2 = 33.3.
    _scaleX = _scaleY = s;
    _originX = (_outputW - design.width * s) / 2;
    _originY = (_outputH - design.height * s) / 2;
}

// Turns y over, as design y runs up and pixel y down. With origin (0, 0), scale 2 and design
// height 320, the point (10, 20) lands on pixel (20, 600). append folds the same formula into its
// matrix, so the two must change together.
Vec2 SdlRenderer::designToPixels(const Vec2& p) const {
    return Vec2(_originX + p.x * _scaleX, _originY + (_designH - p.y) * _scaleY);
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    _drawCalls = 0;
    _scissors.clear();
    while (!_layers.empty()) {  // a frame abandoned half-way: give the targets back
        releaseTarget(_layers.back().content);
        releaseTarget(_layers.back().mask);
        _layers.pop_back();
    }
    updateMapping();
    // An abandoned frame may have left a layer's target and its clip rect set; both are reset so
    // that the clear reaches the whole output.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::endFrame() {
    // The last batch has to be sent before the draw calls are counted and before beforePresent,
    // where a subclass may read the finished pixels back. After SDL_RenderPresent the back
    // buffer's contents can no longer be relied on.
    flush();
    _drawCallsLastFrame = _drawCalls;
    beforePresent();
    SDL_RenderPresent(_renderer);
}

SDL_BlendMode SdlRenderer::blendModeFor(const BlendFunc& b) {
    // These three map to SDL's built-in modes, which need no custom blend support. drawQuads also
    // compares against the built-in values, so a composed equivalent would miss its shortcuts.
    if (b == BlendFunc::ALPHA_NON_PREMULTIPLIED) return SDL_BLENDMODE_BLEND;
    if (b == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
    if (b == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
    if (!_customBlending) {
        if (!_warnedBlending)
            log("renderer: blend (%u, %u) approximated without custom blend modes", b.src, b.dst);
        _warnedBlending = true;
        return b.dst == BlendFunc::ONE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    }
    // Additive destinations leave a layer's coverage alone; the rest cover like normal alpha.
    bool additive = b.dst == BlendFunc::ONE;
    // Destination alpha is a layer's coverage, used when endClip blends the layer down. Alpha 0.5
    // drawn over coverage 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, while an additive draw leaves it at
    // 0.5.
    return compose(sdlFactor(b.src), sdlFactor(b.dst), additive ? SDL_BLENDFACTOR_ZERO : SDL_BLENDFACTOR_ONE,
                   additive ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

// Inside a stencil pass a texture draws as its alpha mask at the layer's threshold (threshold 1 keeps
// nothing of it, so the geometry is drawn plain).
SDL_Texture* SdlRenderer::sourceTexture(Texture2D* texture, bool stencil) {
    if (!texture) return nullptr;
    // The serial goes along with the renderer so that an upload can be matched to this very
    // renderer.
    if (!stencil) return texture->getSdlTexture(_renderer, _serial);
    const float threshold = _layers.back().threshold;
    return threshold < 1 ? texture->getSdlMaskTexture(_renderer, _serial, threshold) : nullptr;
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count,
                                const AffineTransform& transform, const BlendFunc& blend) {
    // Left-over vertices that make no whole triangle are dropped: 8 vertices draw as 6.
    if (!vertices || count < 3) return;
    // sourceTexture and append read _layers.back() when this is true, so it must hold only while a
    // layer is open.
    bool stencil = stencilActive();
    SDL_Texture* t = sourceTexture(texture, stencil);
    append(t, stencil ? SDL_BLENDMODE_BLEND : blendModeFor(blend), vertices, count - count % 3, transform,
           false, stencil);
}

void SdlRenderer::drawQuads(Texture2D* texture, const Vertex* vertices, size_t quads,
                            const AffineTransform& transform, const BlendFunc& blend) {
    if (!vertices || quads == 0) return;
    // In a stencil pass the caller's blend is ignored: white shapes are laid over each other with
    // normal alpha, so overlapping parts of the stencil add up to their union.
    bool stencil = stencilActive();
    SDL_BlendMode mode = stencil ? SDL_BLENDMODE_BLEND : blendModeFor(blend);
    // The vertices' alpha is read only where a shortcut can apply, not for every batch (particles).
    if (!stencil) {
        const size_t count = quads * 4;
        // A plain rectangle of alpha 0 (the transparent layer every scene is wrapped in) blends to
        // nothing: a pass over the whole frame saved.
        if (!texture && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) &&
            vertexAlpha(vertices, count) == 0)
            return;
        // An opaque image at full opacity covers what lies below whether blended or not; copying it
        // spares reading the frame back for every pixel.
        if (texture && texture->isOpaque() && mode == SDL_BLENDMODE_BLEND &&
            vertexAlpha(vertices, count) == 255)
            mode = SDL_BLENDMODE_NONE;
    }
    // Fetched after the alpha-0 shortcut, so a quad that draws nothing does not ask for its
    // texture.
    SDL_Texture* t = sourceTexture(texture, stencil);
    append(t, mode, vertices, quads * 4, transform, true, stencil);
}

// The alpha all the vertices share, or 1 (neither 0 nor 255) when they differ.
uint8_t SdlRenderer::vertexAlpha(const Vertex* vertices, size_t count) {
    // Needs at least one vertex, which drawQuads ensures. A batch whose alpha really is 1 gives
    // the same answer as a mixed one; that does no harm, since callers test only for 0 and 255.
    const uint8_t first = vertices[0].color.a;
    for (size_t i = 1; i < count; ++i)
        if (vertices[i].color.a != first) return 1;
    return first;
}

void SdlRenderer::append(SDL_Texture* texture, SDL_BlendMode mode, const Vertex* v, size_t count,
                         const AffineTransform& t, bool quads, bool stencil) {
    // flush() draws with _batchTexture and _batchMode, so the waiting vertices must go out before
    // either is replaced. Draws sharing both join one batch whatever their transforms, because
    // vertices are stored in pixels already.
    if (texture != _batchTexture || mode != _batchMode) {
        flush();
        _batchTexture = texture;
        _batchMode = mode;
    }
    float threshold = stencil ? _layers.back().threshold : 0;
    // World -> pixels folded into the node's transform once per call.
    float a = t.a * _scaleX, b = -t.b * _scaleY, c = t.c * _scaleX, d = -t.d * _scaleY;
    // The b and d terms are negated for the y turn, and the flip's constant part sits here. With
    // design height 320, scale 2, origin 0 and t.ty = 20, ty is 600; a vertex at y = 10 under an
    // identity matrix adds -20 and lands on 580.
    float tx = _originX + t.tx * _scaleX, ty = _originY + (_designH - t.ty) * _scaleY;
    // Indices count from the start of the shared vertex list, so this call's vertices are offset
    // by what is already waiting.
    int base = static_cast<int>(_vertices.size());
    for (size_t i = 0; i < count; ++i) {
        SDL_Vertex out;
        out.position.x = a * v[i].x + c * v[i].y + tx;
        out.position.y = b * v[i].x + d * v[i].y + ty;
        // Vertex alpha is tested here and the texture's alpha through its mask texture, each on
        // its own against the threshold. At 0.5 the limit is 127.5: alpha 127 fails, 128 passes.
        if (stencil) {
            // The stencil only says where: opaque white wherever its alpha passes the threshold.
            bool passes = threshold >= 1 ? v[i].color.a > 0 : v[i].color.a > threshold * 255.0f;
            out.color = {255, 255, 255, static_cast<Uint8>(passes ? 255 : 0)};
        } else {
            out.color = {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a};
        }
        out.tex_coord.x = v[i].u;
        out.tex_coord.y = v[i].v;
        _vertices.push_back(out);
    }
    if (quads && _software) {
        splitQuadsForSoftware(base, count / 4);
    } else if (quads) {
        // Corners come as bottom-left, bottom-right, top-left, top-right, so the triangles 0-1-2
        // and 2-1-3 share the diagonal from bottom-right to top-left.
        for (size_t q = 0; q < count / 4; ++q) {
            int i = base + static_cast<int>(q) * 4;
            const int idx[6] = {i, i + 1, i + 2, i + 2, i + 1, i + 3};
            _indices.insert(_indices.end(), idx, idx + 6);
        }
    } else {
        for (size_t i = 0; i < count; ++i) _indices.push_back(base + static_cast<int>(i));
    }
}

namespace {
// Whether the texture runs across a quad another way than its screen edges (turned or mirrored).
bool textureTurned(const SDL_Vertex* q) {
    // e is the bottom edge and f the left edge, each measured on screen and in the texture. An
    // unturned quad has ex and eu positive, and fy and fv both negative, since pixel y and v both
    // grow downward.
    float ex = q[1].position.x - q[0].position.x, ey = q[1].position.y - q[0].position.y;
    float eu = q[1].tex_coord.x - q[0].tex_coord.x, ev = q[1].tex_coord.y - q[0].tex_coord.y;
    float fx = q[2].position.x - q[0].position.x, fy = q[2].position.y - q[0].position.y;
    float fu = q[2].tex_coord.x - q[0].tex_coord.x, fv = q[2].tex_coord.y - q[0].tex_coord.y;
    bool screenAcross = std::fabs(ex) >= std::fabs(ey), textureAcross = std::fabs(eu) >= std::fabs(ev);
    // The bottom edge runs mostly across on screen but mostly down the texture, or the other way
    // round: a quarter turn. With the axes agreeing, a differing sign on either edge means a
    // mirror.
    if (screenAcross != textureAcross) return true;
    if (screenAcross) return (ex < 0) != (eu < 0) || (fy < 0) != (fv < 0);
    return (ey < 0) != (ev < 0) || (fx < 0) != (fu < 0);
}
}  // namespace

void SdlRenderer::splitQuadsForSoftware(int base, size_t quads) {
    // SDL's software renderer turns two triangles that make an upright rectangle into a plain copy,
    // which ignores turned or mirrored texture coordinates (rotated atlas frames come out sideways).
    // Such quads go as four triangles around their centre, which is never taken for a rectangle.
    for (size_t q = 0; q < quads; ++q) {
        int i = base + static_cast<int>(q) * 4;
        if (!textureTurned(&_vertices[i])) {
            const int idx[6] = {i, i + 1, i + 2, i + 2, i + 1, i + 3};
            _indices.insert(_indices.end(), idx, idx + 6);
            continue;
        }
        // The average of the four corners, in position and in texture coordinates, so the texture
        // still runs evenly over all four triangles.
        SDL_Vertex centre{};
        for (int k = 0; k < 4; ++k) {
            const SDL_Vertex& v = _vertices[i + k];
            centre.position.x += v.position.x / 4, centre.position.y += v.position.y / 4;
            centre.tex_coord.x += v.tex_coord.x / 4, centre.tex_coord.y += v.tex_coord.y / 4;
        }
        centre.color = _vertices[i].color;
        // Centres are appended behind all the quads' corners, so base + q * 4 still finds the
        // later quads. The push may move the vector's storage, hence indices rather than pointers
        // are kept.
        int c = static_cast<int>(_vertices.size());
        _vertices.push_back(centre);
        // Each triangle takes one outer edge, walking round the corners 0, 1, 3, 2, and meets the
        // others at the centre.
        const int idx[12] = {i, i + 1, c, i + 1, i + 3, c, i + 3, i + 2, c, i + 2, i, c};
        _indices.insert(_indices.end(), idx, idx + 12);
    }
}

void SdlRenderer::flush() {
    // Cheap to call with nothing waiting, which lets every change of scissor or target call it
    // without checking.
    if (_indices.empty()) return;
    if (_batchTexture) {
        SDL_SetTextureBlendMode(_batchTexture, _batchMode);
        // Geometry colours the texture per vertex; a stale colour mod would tint it again.
        SDL_SetTextureColorMod(_batchTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(_batchTexture, 255);
    } else {
        // Untextured geometry takes its blend mode from the renderer, not from a texture.
        SDL_SetRenderDrawBlendMode(_renderer, _batchMode);
    }
    SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void SdlRenderer::pushScissor(const Rect& r) {
    // Waiting geometry belongs to the old scissor and would be cut by the new one if it were sent
    // later.
    flush();
    Vec2 p0 = designToPixels(Vec2(r.origin.x, r.origin.y + r.size.height));
    Vec2 p1 = designToPixels(Vec2(r.origin.x + r.size.width, r.origin.y));
    // Edges go to the nearest pixel, so rectangles sharing a design edge meet without gap or
    // overlap. min and max put the corners in order even under a negative scale.
    int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x))),
        x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
    int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y))),
        y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!_scissors.empty()) {
        SDL_Rect clipped;
        // An empty overlap is still pushed, as a zero rectangle: the matching popScissor has an
        // entry to remove, and scissors nested deeper stay empty too.
        if (!SDL_IntersectRect(&rect, &_scissors.back(), &clipped)) clipped = SDL_Rect{0, 0, 0, 0};
        rect = clipped;
    }
    _scissors.push_back(rect);
    applyClip();
}

void SdlRenderer::popScissor() {
    flush();
    if (!_scissors.empty()) _scissors.pop_back();
    applyClip();
}

// The top entry alone is enough, since pushScissor and beginClip intersect each new rectangle with
// the one below. Callers flush first.
void SdlRenderer::applyClip() {
    if (_scissors.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else if (_scissors.back().w <= 0 || _scissors.back().h <= 0) {
        // SDL treats an empty clip rect as "no clipping": clip to a point off the target instead.
        SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_renderer, &nowhere);
    } else {
        SDL_RenderSetClipRect(_renderer, &_scissors.back());
    }
}

// Targets are as large as the whole output, so pixel coordinates mean the same in every layer and
// need no remapping. A recycled one still holds old pixels; the caller must clear the region it
// uses.
SDL_Texture* SdlRenderer::acquireTarget() {
    // Also catches targets that beginFrame returned from an abandoned frame of the old size.
    if (_targetW != _outputW || _targetH != _outputH) {  // output resized: old targets no longer fit
        for (SDL_Texture* t : _freeTargets) SDL_DestroyTexture(t);
        _freeTargets.clear();
        _targetW = _outputW;
        _targetH = _outputH;
    }
    SDL_Texture* t = nullptr;
    if (!_freeTargets.empty()) {
        t = _freeTargets.back();
        _freeTargets.pop_back();
    } else {
        t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _outputW,
                              _outputH);
        if (!t) {
            log("renderer: cannot create a clipping target (%s)", SDL_GetError());
            return nullptr;
        }
    }
    return t;
}

void SdlRenderer::releaseTarget(SDL_Texture* t) {
    // Null is accepted because a layer may have no mask or no content target.
    if (t) _freeTargets.push_back(t);
}

// A layer that has a mask is in its stencil pass, so the mask comes before the content. Layers
// with neither are passed over, as their drawing goes to the next one out; nullptr is the output
// itself.
SDL_Texture* SdlRenderer::currentTarget() const {
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it) {
        if (it->mask) return it->mask;
        if (it->content) return it->content;
    }
    return nullptr;
}

void SdlRenderer::bindTarget(SDL_Texture* texture) {
    SDL_SetRenderTarget(_renderer, texture);
    applyClip();  // SDL drops the clip rect on a target change
}

SDL_Rect SdlRenderer::pixelsCovering(const Rect& r) const {
    Vec2 a = designToPixels(Vec2(r.getMinX(), r.getMaxY())),
         b = designToPixels(Vec2(r.getMaxX(), r.getMinY()));
    // Rounds outward, unlike pushScissor, so partly covered edge pixels are kept: 10.6 to 20.4
    // becomes 10 to 21. The result is cut to the output, and is a zero rectangle when nothing of
    // it lies inside.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
        x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))),
        y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    SDL_Rect covering{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}, output{0, 0, _outputW, _outputH},
        inside;
    return SDL_IntersectRect(&covering, &output, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
}

void SdlRenderer::clearRegion(const SDL_Rect& region) {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    // The whole target can be cleared outright; a smaller region is filled instead, which costs
    // less than wiping every pixel.
    if (region.x == 0 && region.y == 0 && region.w == _outputW && region.h == _outputH) {
        SDL_RenderClear(_renderer);
        return;
    }
    // Blending must be off: transparent black blended normally would leave the old pixels in
    // place.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(_renderer, &region);
}

void SdlRenderer::beginClip(const Rect* stencilBounds) {
    // What was drawn before the clip belongs to the outer target.
    flush();
    Layer layer;
    layer.content = acquireTarget();
    layer.region = stencilBounds ? pixelsCovering(*stencilBounds) : SDL_Rect{0, 0, _outputW, _outputH};
    // Nothing outside the region can show: the content is scissored to it as well (until endClip).
    SDL_Rect limit = layer.region;
    if (!_scissors.empty() && !SDL_IntersectRect(&layer.region, &_scissors.back(), &limit))
        limit = SDL_Rect{0, 0, 0, 0};
    _scissors.push_back(limit);
    // Only this region is cleared, and only it is copied back in endClip, so stale pixels
    // elsewhere in a recycled target stay out of the frame.
    layer.region = limit;
    _layers.push_back(layer);
    if (!layer.content) {  // content then draws straight through, unmasked
        applyClip();
        return;
    }
    bindTarget(layer.content);
    clearRegion(layer.region);
}

void SdlRenderer::beginClipStencil(float alphaThreshold) {
    // The waiting content must reach the content target before drawing moves to the mask.
    flush();
    if (_layers.empty()) return;
    if (!_layers.back().content) {
        // No layer to mask: the content went straight through; the stencil itself must not show.
        _layers.back().stencilHidden = true;
        // An empty scissor makes the stencil draw nowhere; stencilHidden tells endClip to remove
        // this extra entry.
        _scissors.push_back(SDL_Rect{0, 0, 0, 0});
        applyClip();
        return;
    }
    Layer& layer = _layers.back();
    layer.mask = acquireTarget();
    layer.threshold = alphaThreshold;
    if (!layer.mask) return;
    bindTarget(layer.mask);
    clearRegion(layer.region);
}

void SdlRenderer::endClip(bool inverted) {
    flush();
    if (_layers.empty()) return;
    // Copied and popped first, so that currentTarget() below finds the enclosing layer and not
    // this one.
    Layer layer = _layers.back();
    _layers.pop_back();
    if (!layer.content) {
        // Undoes the entries in reverse: the empty scissor from beginClipStencil if there was one,
        // then the region from beginClip.
        if (layer.stencilHidden && !_scissors.empty()) _scissors.pop_back();
        if (!_scissors.empty()) _scissors.pop_back();  // the region's
        bindTarget(currentTarget());
        return;
    }
    const SDL_Rect& region = layer.region;
    bool any = region.w > 0 && region.h > 0;
    // Masking happens in the content target, before anything reaches the parent. Without custom
    // blend modes this step is skipped, and the content is limited only by its region.
    if (any && layer.mask && _customBlending) {
        bindTarget(layer.content);
        SDL_SetTextureBlendMode(layer.mask, inverted ? kKeepOutside : kKeepInside);
        SDL_RenderCopy(_renderer, layer.mask, &region, &region);
        ++_drawCalls;
    }
    if (!_scissors.empty()) _scissors.pop_back();  // the region's: the parent's scissor applies again
    bindTarget(currentTarget());
    if (any) {
        // Layer colour has already been multiplied by alpha, so it is added at full weight.
        // Half-transparent red is stored as 0.5; normal blending would multiply again and give
        // 0.25.
        SDL_SetTextureBlendMode(layer.content, _customBlending ? kPremultiplied : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(_renderer, layer.content, &region, &region);
        ++_drawCalls;
    }
    // Given back only after the copies, ready for the next clip, whether a sibling or in the next
    // frame.
    releaseTarget(layer.mask);
    releaseTarget(layer.content);
}

}  // namespace stage
