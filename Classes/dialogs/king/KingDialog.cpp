/*
 * Runs the crown from request to exit. Init asks the host for the top score, _onTop3Callback
 * checks the reply and builds a badge at scale zero, and the badge calls show once its avatar is
 * ready. Show ends by calling dismiss, which flies the badge to the corner and removes the whole
 * dialog. A reply that fails a check creates no badge, and show and dismiss then do nothing.
 */
#include "dialogs/king/KingDialog.h"

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "dialogs/king/AvatarRules.h"
#include "dialogs/king/KingBadge.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Spawn.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/scene/LayerColor.h"
#include "utils/Util.h"

namespace {

constexpr float kGrow = 0.6f;
constexpr float kPulse = 0.06f;
constexpr float kFly = 0.6f;

}  // namespace

KingDialog* KingDialog::create() {
    return stage::makeAutoreleased(new KingDialog(), &KingDialog::init);
}

bool KingDialog::init() {
    if (!stage::Layer::init()) return false;
    stage::LayerColor* screen =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    screen->setPosition(-Util::offsetX(), -Util::offsetY());
    addChild(screen);
    _content = stage::Layer::create();
    addChild(_content);

    _self = std::make_shared<KingDialog*>(this);
    // The request captures only the weak copy. Capturing _self would keep the shared pointer alive
    // after the dialog had gone, and lock would then hand out a dead address.
    std::weak_ptr<KingDialog*> self = _self;
    Json::Value params;
    params["leaderboard"] = kLeaderboard;
    params["number"] = 1;
    Dispather::send(HostMethods::kTopScores, params, [self](const Json::Value& reply) {
        if (std::shared_ptr<KingDialog*> alive = self.lock()) (*alive)->_onTop3Callback(reply);
    });
    return true;
}

void KingDialog::_onTop3Callback(const Json::Value& reply) {
    // One badge per dialog, even when the host answers twice.
    if (_answered) return;
    // The type is tested first because JsonCpp does not allow a lookup by name on an array, a
    // string or a number.
    const Json::Value scores = reply.isObject() ? reply["scores"] : Json::Value();
    if (!scores.isArray() || scores.empty()) return;
    // Set only for a list with an entry, so an empty reply still leaves room for a later one. A
    // player refused below does use up the answer.
    _answered = true;
    const Json::Value player = scores[0].isObject() ? scores[0]["player"] : Json::Value();
    const std::string id = HostReply::stringOf(player, "playerid", "");
    const std::string url = HostReply::stringOf(player, "avatarurl", "");
    // Both checks come before the badge is made, because prepare passes the id and address
    // straight on to the download.
    if (!AvatarRules::isSafeId(id)) {
        stage::log("top player id refused: only letters, digits, '_' and '-', at most 64");
        return;
    }
    if (!AvatarRules::isAllowedUrl(url)) {
        stage::log("top player avatar address refused: %s", url.c_str());
        return;
    }
    _badge = KingBadge::create();
    // Scale zero keeps the badge unseen while the avatar loads. _badge is assigned before prepare
    // because the callback given there leads to show, which needs it.
    _badge->setScale(0);
    _badge->prepare(id, url, HostReply::stringOf(player, "alias", ""), [this] { show(); });
    _badge->setPosition(221.5f, kFIXED_HEIGHT - 450);
    _content->addChild(_badge);
}

// Grows for 0.6 s, overshoots and settles in three steps of 0.06 s, then waits 15 s, so dismiss
// starts about 15.8 s after the avatar is ready.
void KingDialog::show() {
    if (!_badge) return;
    _badge->runAction(stage::Sequence::create(
        stage::ScaleTo::create(kGrow, 1.0f), stage::ScaleTo::create(kPulse, 1.05f),
        stage::ScaleTo::create(kPulse, 0.95f), stage::ScaleTo::create(kPulse, 1.0f),
        stage::DelayTime::create(kShowFor), stage::CallFunc::create([this] { dismiss(); }), nullptr));
}

void KingDialog::dismiss() {
    if (!_badge) return;
    const stage::Vec2 corner(64.5f, kFIXED_HEIGHT - 39 + Util::offsetY());
    _badge->runAction(
        stage::Spawn::create(stage::MoveTo::create(kFly, corner), stage::ScaleTo::create(kFly, 0.1f)));
    // Runs on the dialog and not on the badge, with a wait as long as the flight, so the dialog
    // and its badge go when the badge reaches the corner.
    runAction(stage::Sequence::create(stage::DelayTime::create(kFly), stage::RemoveSelf::create(), nullptr));
}
