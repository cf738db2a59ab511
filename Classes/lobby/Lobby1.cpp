/*
 * Builds the first lobby world as a scrolling road of slot machines, numbered level markers, a
 * one-time gift and an arrow to the next world, and handles their taps. init() runs the shared
 * lobby set-up, works out the road's geometry, then hands LayerPara callbacks that fill the
 * background, selector and in-between layers. Whether the gift is still waiting decides the shift
 * that widens the road, and machines, markers, gift and arrow are placed from it. Purchases and
 * the gift go through DataCenter as keyed changes, and the screen follows the status that comes
 * back.
 */
#include "lobby/Lobby1.h"

#include "data/DataCenter.h"
#include "dialogs/UnlockWorldDialog.h"
#include "lobby/LevelRoad.h"
#include "lobby/LobbyEffects.h"
#include "lobby/LobbyRoutes.h"
#include "lobby/SelWrapper.h"
#include "lobby/Selector.h"
#include "lobby/Title.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeOut.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Repeat.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/actions/Spawn.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/platform/MessageBox.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/ParallaxNode.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"
#include "utils/comp/LayerPara.h"

namespace {

const float kBackgroundWidth = 5000;
const float kContentWidth = 8300;
const float kSelectorsFromTop = 545;
const float kGlowRadius = 0.1f;
const float kGlowDrop = -60;

// Finds the selector behind a tapped node through its user object. Gives null when the sender is
// no node or carries no Selector, so callers must check before use.
Selector* selectorOf(stage::Ref* sender) {
    auto* node = dynamic_cast<stage::Node*>(sender);
    return node ? dynamic_cast<Selector*>(node->getUserObject()) : nullptr;
}

}  // namespace

Lobby1* Lobby1::create() {
    return stage::makeAutoreleased(new Lobby1(), &Lobby1::init);
}

// A flag that was never written reads as false, so a new player still has the gift.
// menuCollectGift() sets the same key through its ledger change.
bool Lobby1::isGiftCollected() {
    return stage::UserDefault::getInstance()->getBoolForKey(kGiftKey, false);
}

// The shift, marker positions, gift position and sprite frames must be ready before
// LayerPara::create(), because the callbacks passed to it build their sprites from them.
bool Lobby1::init() {
    Util::playBackMusic("sfx/bg1", true);
    if (!Lobby::init()) return false;
    _lobby = 1;
    _shift = isGiftCollected() ? 0 : LevelRoad::kGiftShift;
    // Markers are numbered from 1 to match levels, so slot 0 is not filled here.
    for (int n = 1; n <= LevelRoad::kMarkers; ++n) _markers[n] = LevelRoad::marker(n, _shift);
    const stage::Vec2 x25 = _markers[LevelRoad::kGiftLevel];
    // Half the shift past the level marker puts the gift in the middle of the extra room, nudged
    // 30 to the right. Once the gift is collected the shift is 0 and this position goes unused.
    _giftPosition = stage::Vec2(_shift / 2 + x25.x + 30, Util::fromTop(562));
    stage::SpriteFrameCache* frames = stage::SpriteFrameCache::getInstance();
    for (const char* sheet : {"sel.plist", "sel_splash.plist", "level_tips.plist"})
        frames->addSpriteFramesWithFile(sheet);

    const float height = stage::Director::getInstance()->getVisibleSize().height;
    _scroller = LayerPara::create(
        stage::Size(kBackgroundWidth, height), stage::Size(_shift + kContentWidth, height),
        [this](stage::ParallaxNode* node, float factor) { addBgs(node, factor); },
        [this](stage::Layer* layer) { addSels(layer); }, [this](stage::Layer* layer) { addBetweens(layer); });
    // The negative offsets cancel the margin of the layout area, so the scroller starts at the
    // corner of the visible screen.
    _scroller->setPosition(-Util::offsetX(), -Util::offsetY());
    addChild(_scroller);

    // The scroller spans the screen, so the player's marker goes to the middle of the screen (the
    // middle of the layout area on a screen of its width).
    const int n = LevelRoad::markerOf(DataCenter::sharedCenter()->getLevel());
    const float middle = stage::Director::getInstance()->getVisibleSize().width / 2;
    // The content moves opposite to the marker: with a screen 1000 wide and a marker at x 3000,
    // the offset is 500 - 3000 = -2500.
    _scroller->setContentOffset(middle - _markers[n].x, n <= 30 ? 1.0f : 2.0f);
    return true;
}

void Lobby1::addBgs(stage::ParallaxNode* node, float factor) {
    _addBackgrounds(node, factor, "lobby1_");
}

// The gift flag is tested again here; when it is set, _gift is never created and the road has no
// gap for it.
void Lobby1::addSels(stage::Layer* layer) {
    _addSelectors(layer);
    _addMarkers(layer);
    if (!isGiftCollected()) _addGift(layer);
    _addArrow(layer);
}

void Lobby1::_addSelectors(stage::Layer* layer) {
    for (int i = korvel::machine_rules::first_machine; i <= kMachines; ++i) {
        wwSelecotrConf conf;
        conf.playCallback = [this](stage::Ref* sender) { menuSelectorPlay(sender); };
        conf.gemsUnlockCallback = [this](stage::Ref* sender) { menuSelectorGemsUnlock(sender); };
        conf.levelUnlockCallback = [this](stage::Ref* sender) { menuSelectorLevelUnlock(sender); };
        conf.gameId = i;
        conf.world = 1;
        // The level needed grows by ten per machine: machine 1 needs 0, machine 4 needs 30. The
        // same number reaches the locked message and the unlock dialog through the conf.
        conf.unlockLevel = 10 * (i - 1);
        SelWrapper* wrapper = SelWrapper::create();
        wrapper->prepare(conf);
        // Machines stand 1300 apart, and those after the third move right by the shift to leave
        // room for the gift. Machine 3 is at 3200, machine 4 at 4500 plus the shift.
        wrapper->setPosition(600 + 1300 * (i - 1) + (i > 3 ? _shift : 0), Util::fromTop(kSelectorsFromTop));
        layer->addChild(wrapper);
        _selectors.push_back(wrapper->getSelector());
    }
}

// Puts a dark sprite at every marker and, up to the player's level, a hidden lit one that later
// replaces it. Markers above the level stay dark.
void Lobby1::_addMarkers(stage::Layer* layer) {
    const int level = DataCenter::sharedCenter()->getLevel();
    const int here = LevelRoad::markerOf(level);
    for (int n = 1; n <= LevelRoad::kMarkers; ++n) {
        stage::Sprite* dark = Util::create("level_tips0.png", true);
        dark->setPosition(_markers[n]);
        layer->addChild(dark);
        if (level < n) continue;
        stage::Sprite* lit = Util::create("level_tips1.png", true);
        lit->setPosition(_markers[n] + stage::Vec2(0, 30));
        lit->setVisible(false);
        layer->addChild(lit);
        // The wait grows with the marker number, so the lights run along the road: marker 10
        // starts after 1 second. The lit sprite appears 30 too high, drops into place in 0.1
        // second, and the dark one is hidden once it lands.
        std::vector<stage::FiniteTimeAction*> steps{
            stage::DelayTime::create(0.1f * n), stage::Show::create(),
            stage::MoveBy::create(0.1f, stage::Vec2(0, -30)),
            stage::CallFunc::create([dark] { dark->setVisible(false); })};
        if (n == here) {
            const stage::Vec2 marker = _markers[n];
            // The player's own marker gets two more steps, so the pointer arrives after its light
            // has landed. For marker 10 that is 1.0 + 0.1 + 0.3 = 1.4 seconds.
            steps.push_back(stage::DelayTime::create(0.3f));
            steps.push_back(stage::CallFunc::create([this, layer, marker] { _addPointer(layer, marker); }));
        }
        lit->runAction(stage::Sequence::create(steps));
    }
}

void Lobby1::_addPointer(stage::Layer* layer, const stage::Vec2& marker) {
    stage::Sprite* pointer = Util::create("level_tips_here.png", true);
    pointer->setName("here");
    pointer->setPosition(marker + stage::Vec2(0, 150));
    layer->addChild(pointer);
    stage::Sequence* bob =
        stage::Sequence::create(stage::MoveBy::create(0.5f, stage::Vec2(0, 150)),
                                stage::MoveBy::create(0.5f, stage::Vec2(0, -150)), nullptr);
    // Two bobs of one second each bring the pointer back to its start. It then falls 300 while
    // fading for half a second, with the sound at the start of the fall, and removes itself.
    pointer->runAction(stage::Sequence::create(
        stage::Repeat::create(bob, 2),
        stage::Spawn::create(stage::MoveBy::create(0.5f, stage::Vec2(0, -300)),
                             stage::CallFunc::create([] { Util::playEffect("sfx/dialog_dismiss"); }),
                             stage::FadeOut::create(0.5f), nullptr),
        stage::RemoveSelf::create(), nullptr));
}

void Lobby1::_addGift(stage::Layer* layer) {
    _gift = Util::create("img_gift.png", true);
    _gift->setPosition(_giftPosition);
    Util::cretaeMenuCustom(
        _gift, [this](stage::Ref* sender) { menuCollectGift(sender); }, 1.0f, nullptr, true, true);
    layer->addChild(_gift);
    // The glow sprites are added to the layer rather than handed over to the gift, so they are
    // kept in _masks and taken away separately when the gift is collected.
    _addmasks(_gift, layer);
}

void Lobby1::_addArrow(stage::Layer* layer) {
    _arrow = Util::create("img_arrow12.png", true);
    // The arrow is measured from the end of the content, so it follows the shift. With no shift
    // and a picture 200 wide, x is 8300 - 100 - 100 = 8100.
    _arrow->setPosition(_shift + kContentWidth - 100 - _arrow->getContentSize().width / 2,
                        Util::fromTop(kSelectorsFromTop));
    _arrow->runAction(Util::tipsForEver(30, 0, 1));
    Util::cretaeMenuCustom(
        _arrow, [this](stage::Ref* sender) { menuNextGame(sender); }, 1.0f, nullptr, true, true);
    layer->addChild(_arrow);
}

void Lobby1::addBetweens(stage::Layer* layer) {
    stage::ParticleSystem* flies = stage::ParticleSystem::create("psx_firefly.plist");
    // The fireflies are decoration: if their particle file gives no system, the world is built
    // without them.
    if (!flies) return;
    flies->setPosition(0, 0);
    flies->setPosVar(stage::Vec2(kFIXED_WIDTH, kFIXED_HEIGHT));
    layer->addChild(flies);
}

void Lobby1::_addmasks(stage::Sprite* gift, stage::Layer* layer) {
    _masks = LobbyEffects::addMasks(gift, layer, kGlowRadius, stage::Vec2(0, kGlowDrop));
}

void Lobby1::_removeMasks() {
    for (stage::Sprite* mask : _masks) mask->removeFromParent();
    // Clearing the list drops the pointers to the removed sprites, so a second call does nothing.
    _masks.clear();
}

// ---- selectors ----

void Lobby1::menuSelectorPlay(stage::Ref* sender) {
    stage::log("selecotr, play");
    Util::playEffect("sfx/button");
    // Game and world come from the conf that _addSelectors() filled in, so one handler serves all
    // machines.
    Selector* selector = selectorOf(sender);
    if (selector) LobbyRoutes::openGame(selector->getConf().gameId, selector->getConf().world);
}

void Lobby1::menuSelectorLevelUnlock(stage::Ref* sender) {
    stage::log("selecotr, level unlock");
    Util::playEffect("sfx/button");
    Selector* selector = selectorOf(sender);
    if (!selector) return;
    stage::MessageBox::show(
        "Unlock it at Level " + std::to_string(selector->getConf().unlockLevel) + ", Keep working!",
        kAPP_NAME);
}

void Lobby1::menuSelectorGemsUnlock(stage::Ref* sender) {
    stage::log("selecotr, gems unlock");
    Util::playEffect("sfx/button");
    Selector* selector = selectorOf(sender);
    if (!selector) return;
    UnlockWorldDialog* dialog = UnlockWorldDialog::create();
    // The cost shown is read now, while _unlockWithGems() asks the selector again when the button
    // is pressed, and that later figure is the one charged.
    dialog->prepare(selector->getConf().unlockLevel, selector->gemsCost());
    dialog->setUnlockButtonCallback([this, selector, dialog] { _unlockWithGems(selector, dialog); });
    addChild(dialog, kDialogZ);
}

// The node is cast without a check, so callers must pass an UnlockWorldDialog.
void Lobby1::_unlockWithGems(Selector* selector, stage::Node* dialogNode) {
    auto* dialog = static_cast<UnlockWorldDialog*>(dialogNode);
    // The gems and the unlock are one change, keyed by the unlock: a machine is bought once.
    LedgerChange change;
    change.reason = "unlock";
    change.key = selector->getUnlockKey();
    // A negative amount is a debit: a cost of 50 gems is entered as -50.
    change.gems = -selector->gemsCost();
    change.defaults = {{selector->getUnlockKey(), "true"}};
    change.push = true;
    const ChangeStatus status = DataCenter::sharedCenter()->applyChange(change);
    // A duplicate means this unlock is already in the ledger, so it is shown as unlocked like a
    // fresh purchase, without a second charge.
    if (status == ChangeStatus::Applied || status == ChangeStatus::Duplicate) {
        getTitle()->updateData(true);
        dialog->_dimiss();
        selector->onGemsUnlocked();
        return;
    }
    if (status == ChangeStatus::Insufficient) {
        Util::playEffect("sfx/buyitnow");
        // The offer has acted; it goes, so the player comes back to a fresh one after buying gems.
        dialog->_dimiss();
        LobbyRoutes::openStore(this, 2);
        return;
    }
    // Any other status leaves the machine locked on screen: the dialog closes and onGemsUnlocked()
    // is not called.
    stage::log("gems unlock of %s not stored", selector->getUnlockKey().c_str());
    dialog->_dimiss();
}

void Lobby1::menuNextGame(stage::Ref*) {
    Util::playEffect("sfx/button");
    LobbyRoutes::openLobby(2);
}

// ---- the level-25 gift ----

void Lobby1::menuCollectGift(stage::Ref*) {
    if (!_gift) return;  // collected
    // Below the gift level the tap changes nothing, so the gift stays and can be tapped again
    // later. The 25 in the message is plain text, separate from kGiftLevel.
    if (DataCenter::sharedCenter()->getLevel() < LevelRoad::kGiftLevel) {
        stage::MessageBox::show("Receive this BIG surprise at Level 25, Keep working!", kAPP_NAME);
        return;
    }
    Util::playEffect("sfx/congrats");
    // The listeners go first, so no further tap on the gift starts a second collection.
    _gift->getEventDispatcher()->removeEventListenersForTarget(_gift);
    _removeMasks();
    // The gift sits in the scrolling layer but the coins fly in the lobby, so its place is
    // converted through world space. This has to happen while the gift still has a parent.
    const stage::Vec2 from =
        convertToNodeSpace(_gift->getParent()->convertToWorldSpace(_gift->getPosition()));
    // Collected is gone: the coins burst from where it stood. The road keeps its room until rebuilt.
    _gift->removeFromParent();
    // The null marks the gift as collected for the check at the top and keeps the removed sprite
    // from being used again.
    _gift = nullptr;
    // Keyed, with the flag as what it buys: paid once, and a crash between flag and pay loses nothing.
    LedgerChange change;
    change.reason = "gift";
    change.key = kGiftKey;
    change.chips = kGiftCoins;
    change.defaults = {{kGiftKey, "true"}};
    change.push = true;
    // Coins fly only for a payment made by this very tap. Unlike the gems unlock, a duplicate also
    // ends here, since nothing new was paid.
    if (DataCenter::sharedCenter()->applyChange(change) != ChangeStatus::Applied) return;
    const stage::Vec2 to = getTitle()->getCoinsLabel()->getPosition() + stage::Vec2(0, Util::offsetY());
    _giftCoinsFly(from, to, kGiftCoins);
}

void Lobby1::_giftCoinsFly(const stage::Vec2& from, const stage::Vec2& to, int64_t amount) {
    BMFontEx* label = BMFontEx::create(amount, "fnt-coins.fnt", false);
    label->setPosition(from);
    label->setScale(0);
    addChild(label, kDialogZ);
    // The amount grows and rises 200 for half a second, holds for one second, fades for another
    // half and removes itself, two seconds in all.
    label->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::ScaleTo::create(0.5f, 1),
                             stage::MoveBy::create(0.5f, stage::Vec2(0, 200)), nullptr),
        stage::DelayTime::create(1), stage::FadeOut::create(0.5f), stage::RemoveSelf::create(), nullptr));
    Util::playEffect("spinwin_m");
    // The coins land later, when the lobby may already be gone, so the callback holds a weak
    // handle and skips the title if it has expired. The payment is already in the ledger by then;
    // just the display waits for the landing.
    std::weak_ptr<Lobby*> self = handle();
    LobbyEffects::coinsFly(this, from, to, [self] {
        if (std::shared_ptr<Lobby*> lobby = self.lock()) (*lobby)->getTitle()->updateData(true);
    });
}
