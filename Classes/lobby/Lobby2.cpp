/*
 * Builds world 2: a scroller whose three callbacks fill the backgrounds, a row of coming-soon
 * panels with a back arrow, and a layer of star particles. init() sets up the base lobby, the
 * music and the sprite sheets before it makes the scroller, because the callbacks draw on them.
 * Tapping the arrow leaves for world 1 through LobbyRoutes.
 */
#include "lobby/Lobby2.h"

#include "lobby/LobbyRoutes.h"
#include "lobby/Selector2.h"
#include "stage/actions/RepeatForever.h"
#include "stage/base/Create.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/ParallaxNode.h"
#include "utils/Util.h"
#include "utils/comp/LayerPara.h"

namespace {

const float kBackgroundWidth = 3400;
const float kContentWidth = 6500;
const float kArrowFromTop = 760;

}  // namespace

Lobby2* Lobby2::create() {
    return stage::makeAutoreleased(new Lobby2(), &Lobby2::init);
}

bool Lobby2::init() {
    if (!Lobby::init()) return false;
    _lobby = 2;
    Util::playBackMusic("lobby2", true);
    stage::SpriteFrameCache* frames = stage::SpriteFrameCache::getInstance();
    // Loaded before the scroller exists, so the frames are in the cache whenever its callbacks
    // run.
    for (const char* sheet : {"sel2_pannels.plist", "sel2_btn_effects.plist"})
        frames->addSpriteFramesWithFile(sheet);
    const float height = stage::Director::getInstance()->getVisibleSize().height;
    _scroller = LayerPara::create(
        stage::Size(kBackgroundWidth, height), stage::Size(kContentWidth, height),
        [this](stage::ParallaxNode* node, float factor) { addBgs(node, factor); },
        [this](stage::Layer* layer) { addSels(layer); }, [this](stage::Layer* layer) { addBetweens(layer); });
    // Moves the scroller back by the screen offsets; addBetweens() does the same for the height of
    // the stars.
    _scroller->setPosition(-Util::offsetX(), -Util::offsetY());
    addChild(_scroller);
    return true;
}

void Lobby2::addBgs(stage::ParallaxNode* node, float factor) {
    _addBackgrounds(node, factor, "lobby2_");
}

void Lobby2::addSels(stage::Layer* layer) {
    // Counts from 1 because i is also the game id given to the panel.
    for (int i = 1; i <= kPanels; ++i) {
        Selector2* panel = Selector2::create();
        panel->prepare(i, 2, Selector2::kComingSoon);
        // Panels stand 1500 apart from x 1000: 1000, 2500, 4000, 5500. A fifth would land at 7000,
        // past the content width of 6500, so adding panels means widening kContentWidth.
        panel->setPosition(1000 + 1500 * (i - 1), Util::fromTop(785));
        layer->addChild(panel);
        _panels.push_back(panel);
    }
    _arrow = Util::create("img_arrow21.png", true);
    // Below the top player's badge, which the height of the cards would put it under.
    _arrow->setPosition(100 + _arrow->getContentSize().width / 2, Util::fromTop(kArrowFromTop));
    _arrow->runAction(Util::tipsForEver(-30, 0, 1));
    Util::cretaeMenuCustom(
        _arrow, [this](stage::Ref* sender) { menuPrevGame(sender); }, 1.0f, nullptr, true, true);
    layer->addChild(_arrow);
}

void Lobby2::addBetweens(stage::Layer* layer) {
    stage::ParticleSystem* stars = stage::ParticleSystem::create("psx_fire_star.plist");
    // Without its particle file the world still opens, only without stars.
    if (!stars) return;
    stars->setPosition(0, -Util::offsetY());
    // No vertical variance, so the stars all start on one horizontal line.
    stars->setPosVar(stage::Vec2(kFIXED_WIDTH, 0));
    stars->setStartSize(64);
    // With the base of 64 this spreads start sizes from 0 to 128, while the end size stays near
    // 16.
    stars->setStartSizeVar(64);
    stars->setEndSize(16);
    layer->addChild(stars);
}

void Lobby2::menuPrevGame(stage::Ref*) {
    Util::playEffect("sfx/button");
    LobbyRoutes::openLobby(1);
}
