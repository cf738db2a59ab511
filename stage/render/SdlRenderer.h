#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "stage/render/Renderer.h"

namespace stage {

// Draws through an SDL_Renderer: batched SDL_RenderGeometry calls, blend functions as SDL blend modes,
// scissors as clip rectangles, stencil clipping through render-target textures. World design points
// map to output pixels by the design mapping (show-all from the director's design size unless set).
class SdlRenderer : public Renderer {
  public:
    // Draws into a window the caller owns (the desktop runtime); the caller deletes the renderer
    // before the window. nullptr when SDL refuses. The frame size the director is given should follow
    // the renderer's output size (SDL_GetRendererOutputSize) when the window is resized.
    static SdlRenderer* createForWindow(SDL_Window* window);
    ~SdlRenderer() override;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    bool isDrawing() const override { return true; }

    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const AffineTransform& transform, const BlendFunc& blend) override;
    void drawQuads(Texture2D* texture, const Vertex* vertices, size_t quadCount,
                   const AffineTransform& transform, const BlendFunc& blend) override;
    void pushScissor(const Rect& worldRect) override;
    void popScissor() override;
    void beginClip(const Rect* stencilBounds = nullptr) override;
    void beginClipStencil(float alphaThreshold) override;
    void endClip(bool inverted) override;

    // Design points -> output pixels: px = origin.x + x * scaleX, py = origin.y + (designHeight - y) *
    // scaleY.
    void setDesignMapping(const Vec2& originPixels, float scaleX, float scaleY, float designHeight);
    // Back to show-all from the director's design size, recomputed every frame.
    void clearDesignMapping() { _explicitMapping = false; }
    Vec2 designToPixels(const Vec2& design) const;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }
    unsigned getSerial() const { return _serial; }
    std::string getBackendName() const;
    bool supportsCustomBlending() const { return _customBlending; }
    int getOutputWidth() const { return _outputW; }
    int getOutputHeight() const { return _outputH; }

  protected:
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Sends the pending batch; called before anything that changes SDL state.
    void flush();
    // Frees the targets and the SDL renderer; a subclass that owns the window calls it first.
    void destroyRenderer();
    // Hook for subclasses, after the frame is drawn and before it is presented.
    virtual void beforePresent() {}

    SDL_Renderer* _renderer = nullptr;

  private:
    struct Layer {
        SDL_Texture* content = nullptr;
        SDL_Texture* mask = nullptr;
        float threshold = 1;
        bool stencilHidden = false;
        SDL_Rect region{0, 0, 0, 0};  // output pixels that can show; the rest is neither cleared nor copied
    };
    SDL_Rect pixelsCovering(const Rect& world) const;
    void clearRegion(const SDL_Rect& region);
    void updateMapping();
    void append(SDL_Texture* texture, SDL_BlendMode mode, const Vertex* v, size_t count,
                const AffineTransform& t, bool quads, bool stencil);
    SDL_BlendMode blendModeFor(const BlendFunc& blend);
    static uint8_t vertexAlpha(const Vertex* vertices, size_t count);
    SDL_Texture* acquireTarget();
    void releaseTarget(SDL_Texture* texture);
    SDL_Texture* currentTarget() const;
    void bindTarget(SDL_Texture* texture);
    void applyClip();
    void splitQuadsForSoftware(int base, size_t quads);
    SDL_Texture* sourceTexture(Texture2D* texture, bool stencil);
    bool stencilActive() const { return !_layers.empty() && _layers.back().mask; }

    unsigned _serial = 0;
    int _outputW = 0, _outputH = 0;
    bool _explicitMapping = false;
    float _originX = 0, _originY = 0, _scaleX = 1, _scaleY = 1, _designH = 0;
    bool _customBlending = false;
    bool _software = false;
    bool _warnedBlending = false;

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_BlendMode _batchMode = SDL_BLENDMODE_BLEND;

    std::vector<SDL_Rect> _scissors;
    std::vector<Layer> _layers;
    std::vector<SDL_Texture*> _freeTargets;
    int _targetW = 0, _targetH = 0;
};

}  // namespace stage
