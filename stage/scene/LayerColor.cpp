/*
 * Draws a solid rectangle by storing its colour and alpha as the node's own colour and opacity.
 * The create and init forms end in the three-argument initWithColor, and draw reads the displayed
 * values, so a cascading parent tints and fades the fill.
 */
#include "stage/scene/LayerColor.h"

#include "stage/base/Create.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Director.h"

namespace stage {

namespace {
// The lambda lets the argument count pick the initWithColor overload, which a bare member pointer
// would leave ambiguous.
template <typename... Args>
LayerColor* createWith(LayerColor* layer, Args... args) {
    return makeAutoreleased(layer, [&](LayerColor* l) { return l->initWithColor(args...); });
}
}  // namespace

LayerColor* LayerColor::create() {
    return makeAutoreleased(new LayerColor(), &LayerColor::init);
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith(new LayerColor(), color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith(new LayerColor(), color, width, height);
}

bool LayerColor::init() {
    return initWithColor(Color4B::TRANSPARENT);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would land in LayerColor::init and recurse
    // without end.
    if (!Layer::init()) return false;
    setColor(Color3B(color));
    // Color4B(255, 0, 0, 128) becomes colour (255, 0, 0) with opacity 128.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, _contentSize.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(_contentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    (void)flags;
    Rect box(0.f, 0.f, _contentSize.width, _contentSize.height);
    renderer->drawSolidRect(transform, box, Color4B(_displayedColor, _displayedOpacity));
}

}  // namespace stage
