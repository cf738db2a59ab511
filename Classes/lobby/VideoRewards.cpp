/*
 * Asks the host for a rewarded video and turns a successful report into coins. A request tries
 * showCBVideo first, whose success pays the fixed kVideoCoins; on failure it tries showTJVideo,
 * whose success pays nothing by itself because the amount arrives separately in onTJReward. Both
 * ways of earning end in _pay, which changes the ledger before it refreshes the title bar or tells
 * the player. The only state kept here is a weak title handle, so coins are paid even when no bar
 * is alive.
 */
#include "lobby/VideoRewards.h"

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "data/Amounts.h"
#include "data/DataCenter.h"
#include "lobby/Title.h"
#include "stage/base/Log.h"
#include "stage/platform/MessageBox.h"
#include "utils/Util.h"

// The handle is empty until attachTitle is called; lock() then gives null and _pay skips the
// refresh.
std::weak_ptr<Title*>& VideoRewards::_title() {
    static std::weak_ptr<Title*> title;
    return title;
}

void VideoRewards::attachTitle(const std::weak_ptr<Title*>& title) {
    _title() = title;
}

void VideoRewards::install() {
    if (Dispather::hasCallback(HostMethods::kOnTJReward)) return;
    Dispather::set(HostMethods::kOnTJReward, [](const Json::Value& params) { onTJReward(params); });
}

void VideoRewards::request() {
    HostReply::once(HostMethods::kShowCBVideo, Json::Value(),
                    [](const Json::Value& reply) { _onVideo(reply); });
}

void VideoRewards::_onVideo(const Json::Value& reply) {
    if (!HostReply::succeeded(reply)) {
        HostReply::once(HostMethods::kShowTJVideo, Json::Value(), [](const Json::Value& r) { _onTapjoy(r); });
        return;
    }
    _pay(kVideoCoins);
}

void VideoRewards::_onTapjoy(const Json::Value& reply) {
    if (HostReply::succeeded(reply)) {
        stage::log(">>begin to reward from tapjoy...");
        return;
    }
    stage::MessageBox::show("No reward video available\nPlease wait for a moment.", kAPP_NAME);
}

void VideoRewards::onTJReward(const Json::Value& params) {
    const Json::Value reward = params.isObject() ? params["reward"] : Json::Value();
    int64_t amount = 0;
    // Zero and negative amounts end here, so a message can never take coins away.
    if (!Amounts::fromOutside(reward, Amounts::Kind::Chips, HostMethods::kOnTJReward, &amount) || amount <= 0)
        return;
    stage::log("give reward %lld to user, as user has already view the video ads",
               static_cast<long long>(amount));
    _pay(amount);
}

void VideoRewards::_pay(int64_t coins) {
    LedgerChange change;
    change.reason = "video";
    change.chips = coins;
    change.push = true;
    // Any status but Applied leaves without sound or message, so the player is never congratulated
    // for unpaid coins.
    if (DataCenter::sharedCenter()->applyChange(change) != ChangeStatus::Applied) {
        stage::log("video reward not paid");
        return;
    }
    const std::string amountText = Util::int2Str(coins);
    if (std::shared_ptr<Title*> title = _title().lock()) (*title)->updateData(true);
    Util::playEffect("sfx/coins_get_long");
    stage::MessageBox::show("Congratulations, You get rewarded for " + amountText + " coins.", kAPP_NAME);
}
