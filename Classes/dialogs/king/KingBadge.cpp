/*
 * Builds the crown badge around a default picture and swaps in the player's avatar when it
 * arrives. After prepare has put the parts together it starts a download through an AvatarManager,
 * whose answer comes back to _onAvatarCallback; that clips the picture to shape, hides the default
 * one and tells the owner. A tap on the frame sends a request to the host instead. The badge holds
 * a reference to its manager, and _releaseManager is the one place that gives it up.
 */
#include "dialogs/king/KingBadge.h"

#include <algorithm>
#include <vector>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "data/DataCenter.h"
#include "dialogs/king/AvatarManager.h"
#include "dialogs/king/AvatarRules.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/ClippingNode.h"
#include "utils/Util.h"

namespace {

constexpr int kFrames = 16;

// Flips a height measured from the badge's top edge: 369 becomes 420 - 369 = 51.
float fromTop(float y) {
    return KingBadge::kHeight - y;
}

// Frame numbers start at 1, so "kingcircle" gives kingcircle1.png to kingcircle16.png.
std::vector<std::string> frames(const std::string& stem) {
    std::vector<std::string> names;
    for (int n = 1; n <= kFrames; ++n) names.push_back(stem + std::to_string(n) + ".png");
    return names;
}

stage::Vec2 middle(const stage::Node* node) {
    const stage::Size size = node->getContentSize();
    return stage::Vec2(size.width / 2, size.height / 2);
}

}  // namespace

KingBadge* KingBadge::create() {
    return stage::makeAutoreleased(new KingBadge(), &KingBadge::init);
}

KingBadge::~KingBadge() {
    _releaseManager();
}

bool KingBadge::init() {
    if (!stage::Node::init()) return false;
    setContentSize(stage::Size(kWidth, kHeight));
    // Anchored in the middle, so KingDialog's scaling grows and shrinks the badge around its
    // centre.
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    return true;
}

void KingBadge::prepare(const std::string& playerId, const std::string& avatarUrl, const std::string& name,
                        const std::function<void()>& onShown) {
    stage::SpriteFrameCache* sheets = stage::SpriteFrameCache::getInstance();
    sheets->addSpriteFramesWithFile("kingcircle.plist");
    sheets->addSpriteFramesWithFile("kingfont.plist");
    _addPlate(name);
    _addAvatar();
    _addTitle();
    // Set before _download, which reads the id and address; the reply is later checked against the
    // same id.
    _playerId = playerId;
    _avatarUrl = avatarUrl;
    _onShown = onShown;
    _download();
}

void KingBadge::_addPlate(const std::string& name) {
    stage::Sprite* plate = Util::create("img_label_mask.png", false);
    plate->setPosition(162, fromTop(369));
    addChild(plate);
    _name = stage::Label::createWithTTF(AvatarRules::shortName(name), "arial.ttf", 36);
    _name->setTextColor(stage::Color4B(253, 241, 67, 255));
    _name->enableOutline(stage::Color4B(151, 55, 14, 255), 4);
    _name->setPosition(middle(plate));
    plate->addChild(_name);
}

void KingBadge::_addAvatar() {
    _frame = Util::create("img_avatar_mask.png", false);
    _frame->setPosition(163, fromTop(202));
    Util::cretaeMenuCustom(
        _frame, [this](stage::Ref* sender) { menuKing(sender); }, 1.0f, nullptr, true, true);
    addChild(_frame);
    _placeholder = Util::create("img_avatar_default.png", false);
    _placeholder->setPosition(middle(_frame));
    // A negative order draws the picture behind the frame it is a child of, while the ring below
    // goes in front with order 1.
    _frame->addChild(_placeholder, -1);
    _holder = stage::Node::create();
    // The holder has the default picture's size and centre, so the avatar lands exactly where that
    // picture was.
    _holder->setContentSize(_placeholder->getContentSize());
    _holder->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _holder->setPosition(middle(_frame));
    _frame->addChild(_holder, -1);
    stage::Sprite* ring = Util::createSpriteWithAnimation(frames("kingcircle"), true, 0.06f, true);
    ring->setPosition(middle(_frame));
    _frame->addChild(ring, 1);
}

void KingBadge::_addTitle() {
    stage::Sprite* title = Util::create("img_king_title.png", false);
    title->setPosition(167, fromTop(77));
    addChild(title);
    stage::Sprite* letters = Util::createSpriteWithAnimation(frames("kingfont"), true, 0.1f, true);
    letters->setPosition(middle(title));
    title->addChild(letters);
}

void KingBadge::_download() {
    // Without an address the default picture stays and the owner's callback is not run.
    if (_avatarUrl.empty()) return;
    // An earlier manager goes first, so a second call neither leaks it nor hears its reply.
    _releaseManager();
    _manager = AvatarManager::create();
    _manager->retain();
    // The callback keeps a bare pointer to the badge, so the manager must be cancelled before the
    // badge is destroyed.
    _manager->setCallback(
        [this](const std::string& playerId, const std::string& path) { _onAvatarCallback(playerId, path); });
    _manager->download(_playerId, _avatarUrl);
}

void KingBadge::_onAvatarCallback(const std::string& playerId, const std::string& path) {
    if (playerId != _playerId) {
        stage::log("pid not the same, return");
        return;
    }
    stage::Sprite* avatar = stage::Sprite::create(path);
    // A missing or empty image leaves the default picture in place and does not call the owner.
    // The size test also keeps the scale below from dividing by zero.
    if (!avatar || avatar->getContentSize().width <= 0 || avatar->getContentSize().height <= 0) {
        stage::log("avatar of player:%s cannot be shown", playerId.c_str());
        return;
    }
    const stage::Size size = _placeholder->getContentSize();
    stage::Sprite* stencil = Util::create("img_avatar_default.png", false);
    stencil->setAnchorPoint(stage::Vec2(0, 0));
    stage::ClippingNode* clip = stage::ClippingNode::create(stencil);
    // The stencil cuts by its own pixels: those with almost no alpha fall outside, so the avatar
    // takes the default picture's outline and not its rectangle.
    clip->setAlphaThreshold(0.05f);
    clip->setContentSize(size);
    clip->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    clip->setPosition(middle(_holder));
    const stage::Size image = avatar->getContentSize();
    // The larger ratio makes the image cover the whole area without stretching it. For an area of
    // 100 x 100 and an image of 200 x 400 the ratios are 0.5 and 0.25; 0.5 gives 100 x 200, and
    // the clip cuts 50 off the top and the bottom.
    avatar->setScale(std::max(size.width / image.width, size.height / image.height));
    avatar->setPosition(size.width / 2, size.height / 2);
    clip->addChild(avatar);
    _holder->addChild(clip);
    _placeholder->setVisible(false);
    // Set before the callback, so the owner already finds isAvatarShown true.
    _shown = true;
    if (_onShown) _onShown();
}

void KingBadge::menuKing(stage::Ref*) {
    Util::playEffect("sfx/button");
    const bool signedIn = DataCenter::sharedCenter()->isSignedIn();
    Dispather::send(signedIn ? HostMethods::kShowLeaderboards : HostMethods::kSignIn, Json::Value(),
                    Dispather::Callback());
}

void KingBadge::onExit() {
    // A reply for a badge that is gone reaches nothing.
    _releaseManager();
    stage::Node::onExit();
}

// Runs from onExit and again from the destructor, so the cleared pointer makes the second call do
// nothing. Cancelling comes before the release because another holder could keep the manager alive
// with its callback still set.
void KingBadge::_releaseManager() {
    if (!_manager) return;
    _manager->cancel();
    _manager->release();
    _manager = nullptr;
}
