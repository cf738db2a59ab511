// stage-gallery: one scene with every kind of node the engine draws, written to a PNG.
//   stage-gallery --out FILE [--size WxH] [--font TTF]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "GalleryAssets.h"
#include "stage/base/Log.h"
#include "stage/labels/Label.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/ClippingNode.h"
#include "stage/ui/DrawNode.h"
#include "stage/ui/ProgressTimer.h"
#include "stage/ui/ScissorNode.h"

using namespace stage;

namespace {

constexpr float kDesignW = 1920, kDesignH = 1280;
// Four columns by three rows, so a cell is 480 wide and about 426.7 high in design units, whatever
// the size of the output picture.
constexpr float kCellW = kDesignW / 4, kCellH = kDesignH / 3;

// The size defaults to one pixel per design unit. An empty out means the flag was not given, and
// parseArgs refuses that.
struct Options {
    std::string out;
    int width = 1920, height = 1280;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// A flag without its value fails the i + 1 test and falls through to the last branch, so it is
// refused just like an unknown flag.
bool parseArgs(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            o->out = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            // Both numbers must be read and be positive: "800x600" passes, while "800" yields one
            // number and "0x600" a zero width, and both are refused.
            if (std::sscanf(argv[++i], "%dx%d", &o->width, &o->height) != 2 || o->width <= 0 ||
                o->height <= 0)
                return false;
        } else if (a == "--font" && i + 1 < argc) {
            o->font = argv[++i];
        } else {
            return false;
        }
    }
    return !o->out.empty();
}

// The centre of grid cell (column, row), row 0 at the top.
Vec2 cell(int column, int row, float dx = 0, float dy = 0) {
    // Scene y grows upwards while rows count downwards, hence the subtraction from the height:
    // cell(0, 0) is about (240, 1066.7) and cell(3, 2) about (1680, 213.3). The offsets dx and dy
    // follow the scene, so a positive dy moves up.
    return Vec2(kCellW * (column + 0.5f) + dx, kDesignH - kCellH * (row + 0.5f) + dy);
}

void caption(Node* parent, const std::string& font, const std::string& text, int column, int row) {
    Label* l = Label::createWithTTF(text, font, 26);
    // Half a cell down reaches the bottom edge, and 28 units back up leaves room for the text
    // inside the cell. The z-order of 10 keeps it above the cell's content.
    l->setPosition(cell(column, row, 0, -kCellH / 2 + 28));
    l->setColor(Color3B(220, 220, 230));
    parent->addChild(l, 10);
}

void addSprites(Node* scene, const std::string& dir) {
    const float angles[3] = {0, 30, -60};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::create(dir + "ball.png");
        s->setPosition(cell(0, 0, -130 + i * 130, 20));
        s->setRotation(angles[i]);
        // setScale sets both axes, so the flattening of the third ball has to come after it.
        s->setScale(i == 1 ? 1.5f : 1.0f);
        if (i == 2) s->setScaleY(0.6f);
        scene->addChild(s);
    }
    Sprite* faded = Sprite::create(dir + "ball.png");
    faded->setPosition(cell(0, 0, 0, -90));
    faded->setOpacity(90);
    scene->addChild(faded);
}

// The glow discs are 160 wide and their centres at most 80 apart, so all three overlap in the
// middle. There the red, green and blue tints add up towards white, which shows at once whether
// the blending adds or covers.
void addAdditive(Node* scene, const std::string& dir) {
    const Color3B tints[3] = {Color3B(255, 60, 60), Color3B(60, 255, 60), Color3B(60, 60, 255)};
    const Vec2 offsets[3] = {Vec2(-40, 30), Vec2(40, 30), Vec2(0, -35)};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::create(dir + "glow.png");
        s->setPosition(cell(1, 0) + offsets[i]);
        s->setColor(tints[i]);
        s->setBlendFunc(BlendFunc::ADDITIVE);
        scene->addChild(s);
    }
}

// Frames are looked up by name in the shared cache, so main has to load sheet.plist before the
// scene is built. The same arrow is shown upright, turned and flipped, since its rotated storage
// could go wrong differently in each case.
void addSheetFrames(Node* scene) {
    Sprite* upright = Sprite::createWithSpriteFrameName("arrow.png");
    upright->setPosition(cell(2, 0, -120, 10));
    upright->setScale(2);
    Sprite* turned = Sprite::createWithSpriteFrameName("arrow.png");
    turned->setPosition(cell(2, 0, 10, 10));
    turned->setScale(2);
    turned->setRotation(45);
    Sprite* flipped = Sprite::createWithSpriteFrameName("arrow.png");
    flipped->setPosition(cell(2, 0, 130, 10));
    flipped->setScale(2);
    flipped->setFlippedY(true);
    Sprite* coin = Sprite::createWithSpriteFrameName("coin.png");
    coin->setPosition(cell(2, 0, 10, -115));
    for (Sprite* s : {upright, turned, flipped, coin}) scene->addChild(s);
}

void addLabels(Node* scene, const std::string& dir, const std::string& font) {
    Label* ttf = Label::createWithTTF("TrueType", font, 64);
    ttf->setTextColor(Color4B(253, 241, 67, 255));
    ttf->enableOutline(Color4B(151, 55, 14, 255), 4);
    ttf->setPosition(cell(3, 0, 0, 50));
    scene->addChild(ttf);
    // The text may use only characters that gold.fnt holds: digits, capitals, the space and a few
    // signs.
    Label* bitmap = Label::createWithBMFont(dir + "gold.fnt", "BITMAP 1,234$");
    bitmap->setPosition(cell(3, 0, 0, -50));
    scene->addChild(bitmap);
}

void addProgress(Node* scene, const std::string& dir) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(dir + "bar.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate of 1 across and 0 up make only the width
    // follow the percentage: 40 % of the 400-unit bar is 160 units from the left.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(40);
    bar->setPosition(cell(0, 1, 0, 20));
    Sprite* track = Sprite::create(dir + "bar.png");
    track->setPosition(bar->getPosition());
    track->setOpacity(60);
    // The dim full-length copy is added first so that the bar is drawn over it; the unfilled part
    // then stays visible. The dial under the radial timer works the same way.
    scene->addChild(track);
    scene->addChild(bar);
    ProgressTimer* radial = ProgressTimer::create(Sprite::create(dir + "ring.png"));
    radial->setType(ProgressTimer::Type::RADIAL);
    radial->setPercentage(40);
    radial->setPosition(cell(1, 1, 0, 10));
    Sprite* dial = Sprite::create(dir + "ring.png");
    dial->setPosition(radial->getPosition());
    dial->setOpacity(50);
    scene->addChild(dial);
    scene->addChild(radial);
}

void addClipping(Node* scene, const std::string& dir) {
    // The disc is only the clipping shape: it is passed to the clipping node and not added to the
    // scene. It is drawn around (0, 0), so positioning that node moves the shape and the pattern
    // together.
    DrawNode* disc = DrawNode::create();
    disc->drawDot(Vec2(0, 0), 110, Color4F(1, 1, 1, 1));
    ClippingNode* round = ClippingNode::create(disc);
    round->setAlphaThreshold(0.05f);
    round->setPosition(cell(2, 1, 0, 10));
    Sprite* pattern = Sprite::create(dir + "checker.png");
    // Scaled to about 282 units a side, the checker reaches at least 140 from its centre in every
    // direction. That is more than the disc's radius of 110, so the round edge comes from the
    // clipping and not from the picture.
    pattern->setScale(2.2f);
    pattern->setRotation(15);
    round->addChild(pattern);
    scene->addChild(round);
}

// The node itself stays at the origin, so each point carries the cell's centre, (1680, 640), in
// its own coordinates.
void addDrawing(Node* scene) {
    DrawNode* d = DrawNode::create();
    Vec2 c = cell(3, 1);
    const Vec2 line[4] = {c + Vec2(-180, -60), c + Vec2(-100, 60), c + Vec2(-20, -40), c + Vec2(60, 70)};
    // Four points give three segments, each starting where the last one ended.
    for (int i = 0; i < 3; ++i) d->drawSegment(line[i], line[i + 1], 4, Color4F(1, 0.3f, 0.3f, 1));
    const Vec2 hexagon[6] = {c + Vec2(120, 90),  c + Vec2(170, 60), c + Vec2(170, 0),
                             c + Vec2(120, -30), c + Vec2(70, 0),   c + Vec2(70, 60)};
    d->drawPolygon(hexagon, 6, Color4F(0.2f, 0.5f, 1, 0.8f), 3, Color4F(1, 1, 1, 1));
    d->drawSolidRect(c + Vec2(-190, -140), c + Vec2(-90, -90), Color4F(0.3f, 0.9f, 0.4f, 1));
    d->drawCircle(c + Vec2(40, -110), 40, 0, 48, true, Color4F(1, 1, 0, 1));
    d->drawDot(c + Vec2(150, -110), 25, Color4F(1, 0.6f, 0, 1));
    scene->addChild(d);
}

// Returns null when the plist gives no particle system, and the scene is then built without one.
// The pointer is for looking at only; the scene holds the node.
ParticleSystem* addParticles(Node* scene, const std::string& dir) {
    ParticleSystem* p = ParticleSystem::create(dir + "fountain.plist");
    if (!p) return nullptr;
    p->setPosition(cell(0, 2, 0, -120));
    scene->addChild(p);
    return p;
}

void addLayerAndScissor(Node* scene, const std::string& dir) {
    // A colour layer at half opacity over two sprites: they show through it.
    for (int i = 0; i < 2; ++i) {
        Sprite* s = Sprite::create(dir + "ring.png");
        // The rings are 160 wide and centred 70 to either side, so together they span 300 units,
        // exactly the width of the layer that covers them.
        s->setPosition(cell(1, 2, -70 + i * 140, 0));
        scene->addChild(s);
    }
    LayerColor* layer = LayerColor::create(Color4B(0, 140, 255, 128), 300, 200);
    // A layer is placed by its lower left corner, so half of its 300 x 200 size is taken off to
    // centre it. It is added after the rings to lie over them.
    layer->setPosition(cell(1, 2, -150, -100));
    scene->addChild(layer);
    // A scissor-clipped node: a big disc cut to a rectangle.
    ScissorNode* scissor = ScissorNode::create(Rect(cell(2, 2).x - 150, cell(2, 2).y - 70, 300, 140));
    Sprite* big = Sprite::create(dir + "ring.png");
    big->setScale(1.8f);
    big->setPosition(cell(2, 2));
    scissor->addChild(big);
    scene->addChild(scissor);
    // A rotated, scaled frame of the sheet, faded, to close the grid.
    Sprite* coin = Sprite::createWithSpriteFrameName("coin.png");
    coin->setPosition(cell(3, 2));
    coin->setScale(2.5f, 1.5f);
    coin->setRotation(20);
    coin->setOpacity(200);
    scene->addChild(coin);
}

// Fills the grid cell by cell over a background at z-order -10. The particle node is handed back
// through the pointer because main reports its count at the end.
Scene* buildScene(const std::string& dir, const std::string& font, ParticleSystem** particles) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(28, 30, 42, 255)), -10);
    addSprites(scene, dir);
    addAdditive(scene, dir);
    addSheetFrames(scene);
    addLabels(scene, dir, font);
    addProgress(scene, dir);
    addClipping(scene, dir);
    addDrawing(scene);
    *particles = addParticles(scene, dir);
    addLayerAndScissor(scene, dir);
    // Indexed as [row][column] in the order of the grid, while caption takes the column first. The
    // texts repeat values set elsewhere, such as the 40 % and the two seconds, so they must change
    // with them.
    const char* captions[3][4] = {
        {"sprites: rotated, scaled, faded", "additive sprites", "sheet frame stored rotated",
         "TrueType and bitmap font"},
        {"bar progress 40 %", "radial progress 40 %", "round clipping node", "drawing node"},
        {"particles after 2 s", "colour layer at half opacity", "scissor-clipped node",
         "sheet frame, scaled"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) caption(scene, font, captions[row][col], col, row);
    return scene;
}

// The generated pictures and sheets, in a folder of their own under TMPDIR, removed on every way out.
struct ScratchFolder {
    std::string path;  // with a trailing slash; empty when it could not be made
    ScratchFolder() {
        std::error_code ec;
        // mkdtemp replaces the X's in place, so it needs a writable buffer. The path is set only
        // when the folder was really created, so the destructor cannot remove anything else.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "stage-gallery-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path = pattern + "/";
    }
    ~ScratchFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, &options)) {
        std::fprintf(stderr, "usage: stage-gallery --out FILE [--size WxH] [--font TTF]\n");
        return 2;
    }
    // Declared before the renderer, so it is destroyed after it: the files outlast everything that
    // draws from them. Every return below still removes the folder.
    const ScratchFolder scratch;
    const std::string& dir = scratch.path;
    // Status 1 means the work failed, as opposed to 2 for bad arguments.
    if (dir.empty() || !gallery::writeAssets(dir, options.font)) return 1;

    std::unique_ptr<OffscreenRenderer> renderer(OffscreenRenderer::create(options.width, options.height));
    if (!renderer) return 1;
    Director* director = Director::getInstance();
    director->setFrameSize(float(options.width), float(options.height));
    // SHOW_ALL keeps the 3:2 shape and fits the whole design into the frame: at 800 x 800 the
    // scale is 800 / 1920, and the scene fills 800 x 533 with bands left over.
    director->setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::SHOW_ALL);
    director->setRenderer(renderer.get());
    // Has to precede buildScene, whose arrows and coins are found by frame name.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "sheet.plist");

    ParticleSystem* particles = nullptr;
    director->runWithScene(buildScene(dir, options.font, &particles));
    // The warm-up frames only move the particles along, so their pixels are not captured. Capture
    // is switched on for one more frame, and that is the one saved.
    renderer->setCapture(OffscreenRenderer::Capture::NONE);
    for (int frame = 0; frame < 120; ++frame) director->mainLoop();  // two seconds of emission
    renderer->setCapture(OffscreenRenderer::Capture::FRAME);
    director->mainLoop();
    bool saved = renderer->saveLastFrame(options.out);
    // The counts are read while the scene still exists; the particle pointer must not be used
    // after the reset below.
    std::printf("stage-gallery: %s %dx%d, %u draw calls, %zu particles, renderer %s\n",
                saved ? "wrote" : "FAILED", options.width, options.height, renderer->getDrawCallsLastFrame(),
                particles ? particles->getParticleCount() : size_t(0), renderer->getBackendName().c_str());
    // The scene is let go while the renderer is still alive, and the director then forgets the
    // renderer before the unique_ptr destroys it, so no pointer to it is left in the shared
    // director.
    director->reset();
    director->setRenderer(nullptr);
    return saved ? 0 : 1;
}
