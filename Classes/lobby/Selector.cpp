/*
 * Builds one machine's panel and decides which of three buttons, stacked at the same spot, is
 * showing. prepareEx() stores the configuration, lays out the frames and ends in checkBtnStatus(),
 * which makes the buttons once and afterwards only switches their visibility. The choice rests on
 * the player's level from DataCenter and on an unlock flag in UserDefault. A repeating action on
 * the button holder plays a splash over whichever button shows.
 */
#include "lobby/Selector.h"

#include "data/DataCenter.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/BlendFunc.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kWidth = 629;
const float kHeight = 368;
const int kSplashFrames = 10;
const float kSplashFrameTime = 0.03f;
const uint8_t kSplashOpacity = 120;
const char* const kCaptionFont = "arial.ttf";
const float kCaptionSize = 52;

}  // namespace

// The result is still empty: prepareEx() has to follow before any button exists.
Selector* Selector::create() {
    return stage::makeAutoreleased(new Selector(), &Selector::init);
}

stage::Sprite* Selector::_addFrame(const std::string& frame, float x, float fromTop) {
    stage::Sprite* sprite = Util::create(frame, true);
    sprite->setPosition(x, kHeight - fromTop);
    addChild(sprite);
    return sprite;
}

// Call it once for each selector. A second call would add every frame again, while the buttons
// would stay in the first holder with their old callbacks.
void Selector::prepareEx(const wwSelecotrConf& conf) {
    _conf = conf;
    _keyBase = "qdg-" + std::to_string(conf.gameId);
    // For game 2 this gives "qdg-2-unlock". Purchases are stored under this name, so changing its
    // form would lose unlocks already saved.
    _unlockKey = _keyBase + "-unlock";

    setContentSize(stage::Size(kWidth, kHeight));
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _addFrame("sel_name.png", 313, 317);
    _addFrame("sel_lbl" + std::to_string(conf.gameId) + ".png", 314.5f, 313);
    _addFrame("sel_btn_bg.png", 314.5f, 169.5f);
    // As large as the panel and centred on it, so positions inside the holder match panel
    // positions. It is added after the button background and before the mask, which keeps the
    // buttons between the two.
    _holder = stage::Node::create();
    _holder->setContentSize(getContentSize());
    _holder->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _holder->setPosition(kWidth / 2, kHeight / 2);
    addChild(_holder);
    _addFrame("sel_mask.png", 314, 126.5f);
    _addFrame("sel_wing.png", 152.5f, 194)->setRotation(-135);
    stage::Sprite* right = _addFrame("sel_wing.png", 477, 194);
    right->setFlippedX(true);
    right->setRotation(135);
    // Must come last: the buttons need both the stored configuration and the holder.
    checkBtnStatus();
}

stage::Sprite* Selector::_makeButton(const std::function<void(stage::Ref*)>& callback) {
    stage::Sprite* button = Util::create("sel_btn_canplay.png", true);
    button->setPosition(314.5f, _holder->getContentSize().height - 168);
    // Hidden until checkBtnStatus() picks one, since all three share this position.
    button->setVisible(false);
    Util::cretaeMenuCustom(button, callback, kPressScale, nullptr, true, true);
    _holder->addChild(button);
    return button;
}

// The buttons carry the selector as their user object, which retains it; held only while the
// selector is on screen, so the selector and its buttons do not keep each other alive.
void Selector::onEnter() {
    stage::Node::onEnter();
    // The buttons are null if prepareEx() has not run, hence the test on each.
    for (stage::Sprite* button : {_btnGemsUnlock, _btnLevelUnlock, _btnPlay})
        if (button) button->setUserObject(this);
}

void Selector::onExit() {
    for (stage::Sprite* button : {_btnGemsUnlock, _btnLevelUnlock, _btnPlay})
        if (button) button->setUserObject(nullptr);
    stage::Node::onExit();
}

void Selector::checkBtnStatus() {
    // The play button doubles as the sign that all three have been built.
    if (!_btnPlay) {
        _btnGemsUnlock = _makeButton(_conf.gemsUnlockCallback);
        _btnLevelUnlock = _makeButton(_conf.levelUnlockCallback);
        _btnPlay = _makeButton(_conf.playCallback);
        // Tap scripts name it: "tap node play1".
        _btnPlay->setName("play" + std::to_string(_conf.gameId));
        stage::Sprite* label = Util::create("sel_btn_play.png", true);
        const stage::Size size = _btnPlay->getContentSize();
        label->setPosition(size.width / 2 + 10, size.height / 2);
        _btnPlay->addChild(label);
        _caption(_btnLevelUnlock, "sel_lock.png", "LEVEL " + std::to_string(_conf.unlockLevel));
        _caption(_btnGemsUnlock, "gem.png", Util::int2Str(gemsCost()));
        // Inside the guard, since starting it on each status check would stack up splashes.
        _repeatSplash();
    }
    const bool unlocked = isUnlocked();
    // Worked out only for a locked machine, so the three conditions exclude each other. For
    // example, game 2 with unlock level 10 and a player at level 8 offers the gems button at 30
    // gems; game 4 would show the level button.
    const bool gems = !unlocked && isCanGemsUnlock();
    _btnPlay->setVisible(unlocked);
    _btnGemsUnlock->setVisible(gems);
    _btnLevelUnlock->setVisible(!unlocked && !gems);
}

// A locked button says why: an icon (the lock, or the gem) and its text (the level, or the price).
void Selector::_caption(stage::Sprite* button, const char* icon, const std::string& text) {
    // The icon is centred in a square at the left end and the text in the rest. On a 300 by 100
    // button they sit at x 50 and x 200.
    const stage::Size size = button->getContentSize();
    stage::Sprite* picture = Util::create(icon, true);
    picture->setPosition(size.height * 0.5f, size.height / 2);
    button->addChild(picture);
    stage::Label* label = stage::Label::createWithTTF(text, kCaptionFont, kCaptionSize);
    label->setPosition((size.height + size.width) / 2, size.height / 2);
    button->addChild(label);
}

void Selector::_repeatSplash() {
    // The pause on both sides puts the first splash after 3 seconds and later ones 6 seconds
    // apart.
    _holder->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::DelayTime::create(kSplashPause), stage::CallFunc::create([this] { _splash(); }),
        stage::DelayTime::create(kSplashPause), nullptr)));
}

void Selector::_splash() {
    std::vector<std::string> frames;
    for (int n = 1; n <= kSplashFrames; ++n) frames.push_back("sel_splash" + std::to_string(n) + ".png");
    stage::Sprite* splash = Util::createSpriteWithAnimation(frames, true, kSplashFrameTime, false);
    splash->setAmbient(true);  // made again after every pause, for as long as the selector shows
    // The three buttons share one position, so the play button's serves even while it is hidden.
    splash->setPosition(_btnPlay->getPosition());
    splash->setOpacity(kSplashOpacity);
    splash->setBlendFunc(stage::BlendFunc::ADDITIVE);
    _holder->addChild(splash);
}

void Selector::onGemsUnlocked() {
    _btnGemsUnlock->setVisible(false);
    // Normally already written with the charge; written again so the unlock holds whoever calls.
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    defaults->setBoolForKey(_unlockKey.c_str(), true);
    // Flushed at once, so the unlock does not wait for a later save.
    defaults->flush();
    Util::playEffect("buy");
    _btnPlay->setVisible(true);
}

bool Selector::isCanGemsUnlock() const {
    return _conf.gameId == 2 || _conf.gameId == 3;
}

bool Selector::isUnlocked() const {
    // Reaching the level is enough by itself, with no flag needed. Below it, the flag counts only
    // for machines that can be bought, so one stored for another machine has no effect.
    if (DataCenter::sharedCenter()->getLevel() >= _conf.unlockLevel) return true;
    if (!isCanGemsUnlock()) return false;
    return stage::UserDefault::getInstance()->getBoolForKey(_unlockKey.c_str(), false);
}
