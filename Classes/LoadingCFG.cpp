/*
 * Runs the start-up jobs behind an animated screen and decides when the game may go on. init()
 * starts the jobs; the device id, stored or fetched, sets off both the sign-in and the refund
 * lookup, and the end of the sign-in, good or bad, sets off the cloud read. These jobs report
 * through done flags, which _check() polls every second, while timeout() ends the wait after 30
 * seconds. Both paths end in _go(), which acts once. Host callbacks hold a plain pointer to the
 * layer, so they must be reset before it is destroyed.
 */
#include "LoadingCFG.h"

#include "LostQuery.h"
#include "PendingRefund.h"
#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "data/DataCenter.h"
#include "lobby/LoadingLobby.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/app/MessageBoxLayer.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/platform/MessageBox.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/BlendFunc.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

namespace {

const char* const kPlatformKey = "platform";
const char* const kUuidKey = "uuid";
constexpr int kNoPlatform = -1;
constexpr int kMainPlatform = 1;
const char* const kBackground = "img_loading_bg.png";
const char* const kSheet = "loadingeffect.plist";
const char* const kSheetAtlas = "loadingeffect_sheet.png";
// Every method this screen sends with a callback; a new one has to be listed here, or its callback
// could outlive the layer it points to.
const char* const kHostReplies[] = {HostMethods::kGetPlatform, HostMethods::kGetUUID, HostMethods::kIsSignIn,
                                    HostMethods::kReadGameData};

LoadingCFG::SceneFactory& nextSceneFactory() {
    static LoadingCFG::SceneFactory factory;
    return factory;
}

}  // namespace

int LoadingCFG::_waiting = 0;

void LoadingCFG::setNextScene(SceneFactory factory) {
    nextSceneFactory() = std::move(factory);
}

stage::Scene* LoadingCFG::nextScene() {
    if (nextSceneFactory()) return nextSceneFactory()();
    return LoadingLobby::scene(LoadingLobby::kFirstLobby);
}

std::vector<std::string> LoadingCFG::images() {
    return {kBackground, kSheetAtlas};
}

LoadingCFG* LoadingCFG::create() {
    return stage::makeAutoreleased(new LoadingCFG(), &LoadingCFG::init);
}

stage::Scene* LoadingCFG::scene() {
    stage::Scene* scene = stage::Scene::create();
    stage::LayerColor* area =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    area->setPosition(Util::offsetX(), Util::offsetY());
    if (LoadingCFG* layer = create()) area->addChild(layer);
    scene->addChild(area);
    return scene;
}

LoadingCFG::LoadingCFG() {
    // Balanced once, by _go() or, for a layer destroyed before the hand-over, by the destructor.
    ++_waiting;
}

LoadingCFG::~LoadingCFG() {
    // After the hand-over the names may belong to the next screen.
    if (!_handedOver) {
        _forgetReplies();
        --_waiting;
    }
    _releaseQuery();
}

bool LoadingCFG::init() {
    if (!stage::Layer::init()) return false;
    setKeyboardEnabled(true);
    _addLooks();
    _startJobs();
    schedule([this](float dt) { _check(dt); }, kCheckInterval, kCheckKey);
    scheduleOnce([this](float dt) { timeout(dt); }, kTimeout, kTimeoutKey);
    return true;
}

void LoadingCFG::_addLooks() {
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    stage::Sprite* background = Util::create(kBackground, false);
    background->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    background->setBlendFunc(stage::BlendFunc::ADDITIVE);
    // Covers the screen beyond the layout area too, as the other full-screen backgrounds do.
    background->setScale(Util::scale());
    addChild(background);
    std::vector<std::string> frames;
    for (int n = 1; n <= kAnimationFrames; ++n) frames.push_back("loading" + std::to_string(n) + ".png");
    stage::Sprite* spinner = Util::createSpriteWithAnimation(frames, true, 0.06f, true);
    spinner->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT - kAnimationFromTop);
    spinner->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::ScaleTo::create(0.3f, 0.8f), stage::ScaleTo::create(0.3f, 1.0f), nullptr)));
    addChild(spinner);
}

void LoadingCFG::_startJobs() {
    // The flags and the limit are set before any job starts, because stored values are applied at
    // once: a stored platform may lower the limit, and a stored id marks the id job done before
    // this method returns.
    _uuidDone = _syncDone = _readDone = _lostDone = false;
    _retryCount = 0;
    kMAX_RETRY_COUNT = kSignInRetries;
    platform();
    readUUID();
}

// ---- the jobs ----

void LoadingCFG::platform() {
    // No done flag waits for the platform, so a missing reply only leaves the retry limit as it
    // is. kNoPlatform stands both for nothing stored and for an unusable reply, and such a reply
    // is not stored.
    int stored = stage::UserDefault::getInstance()->getIntegerForKey(kPlatformKey, kNoPlatform);
    if (stored != kNoPlatform) {
        _applyPlatform(stored);
        return;
    }
    Dispather::send(HostMethods::kGetPlatform, Json::Value(), [this](const Json::Value& reply) {
        if (_handedOver) return;
        int code = HostReply::intOf(reply, "platform", kNoPlatform);
        if (code == kNoPlatform) {
            stage::log("getPlatform reply without an integer platform, ignored");
            return;
        }
        stage::UserDefault* defaults = stage::UserDefault::getInstance();
        defaults->setIntegerForKey(kPlatformKey, code);
        defaults->flush();
        _applyPlatform(code);
    });
}

void LoadingCFG::_applyPlatform(int code) {
    // Works in the middle of the retries too: if the platform arrives after three of them, 3 is
    // not below 1 and the next failed sign-in is the last.
    if (code != kMainPlatform) kMAX_RETRY_COUNT = 1;
}

void LoadingCFG::readUUID() {
    stage::log(">>read uuid...");
    std::string stored = stage::UserDefault::getInstance()->getStringForKey(kUuidKey, "");
    if (!stored.empty()) {
        _uuidKnown(stored);
        return;
    }
    Dispather::send(HostMethods::kGetUUID, Json::Value(), [this](const Json::Value& reply) {
        if (_handedOver) return;
        std::string uuid = HostReply::stringOf(reply, "uuid", "");
        if (!uuid.empty()) {
            stage::UserDefault* defaults = stage::UserDefault::getInstance();
            defaults->setStringForKey(kUuidKey, uuid);
            defaults->flush();
        }
        // An empty id goes on as well, so the other jobs still finish; it is not stored, and the
        // next start asks the host again.
        _uuidKnown(uuid);
    });
}

void LoadingCFG::_uuidKnown(const std::string& uuid) {
    _uuid = uuid;
    syncAWS();
    syncLost();
    _uuidDone = true;
}

void LoadingCFG::syncAWS() {
    Dispather::send(HostMethods::kIsSignIn, Json::Value(),
                    [this](const Json::Value& reply) { _signInReply(reply); });
}

void LoadingCFG::_signInReply(const Json::Value& reply) {
    if (_handedOver) return;
    // A status that is missing or not an integer is no sign-in.
    if (HostReply::succeeded(reply)) {
        DataCenter::sharedCenter()->setSignedIn(true);
        // A second reply to the same request now finds no callback, so the cloud read is not sent
        // again.
        Dispather::reset(HostMethods::kIsSignIn);
        stage::log("sync aws success");
        readAWS();
        _syncDone = true;
        return;
    }
    stage::log("isSignIn aws fail times:%d", _retryCount + 1);
    stage::log("retry count:%d,kMAX_RETRY_COUNT:%d", _retryCount, kMAX_RETRY_COUNT);
    // The limit counts retries after the first attempt: with 1, the first failure finds 0 below 1
    // and tries again a second later, the second finds 1 not below 1 and gives up, two attempts in
    // all. With 10 there are up to eleven.
    if (_retryCount < kMAX_RETRY_COUNT) {
        ++_retryCount;
        stage::log("isSignIn count:%d", _retryCount);
        runAction(stage::Sequence::create(stage::DelayTime::create(1.0f),
                                          stage::CallFunc::create([this] { syncAWS(); }), nullptr));
        return;
    }
    Dispather::reset(HostMethods::kIsSignIn);
    stage::log("exceed isSignIn count, fail");
    // Giving up on the sign-in still asks for the game data, because _check() needs _readDone,
    // which only the reply to that request sets.
    readAWS();
    _syncDone = true;
}

void LoadingCFG::readAWS() {
    Dispather::send(HostMethods::kReadGameData, Json::Value(), [this](const Json::Value& reply) {
        // After the hand-over the game owns the record: a late cloud copy would undo its progress.
        if (_handedOver || _readDone) return;
        DataCenter::sharedCenter()->readEx(reply);
        _readDone = true;
    });
}

void LoadingCFG::syncLost() {
    if (_uuid.empty()) {
        // Refunds are keyed by device: without an id there is nothing to look up, and no wait.
        stage::log("no device id, no refund looked up");
        _lostDone = true;
        _announceEarlierRefund();
        return;
    }
    _releaseQuery();
    _query = new LostQuery(LostQuery::address(), _uuid);
    _query->setObserver(this);
    _query->query();
}

void LoadingCFG::onLostSuccess(UserInfo info) {
    // Kept for refund() only; the credit is made from the stored PendingRefund record. info is a
    // copy and so stays valid once the query is released.
    _refund = info;
    _releaseQuery();
    _lostDone = true;
    _showRefund(info);
}

void LoadingCFG::onLostFail(std::string) {
    _releaseQuery();
    _lostDone = true;
    _announceEarlierRefund();
}

// A refund an earlier run read but stopped before crediting is credited at this hand-over, its
// version long marked applied: the player is told as for one read now. Once credited it is never
// shown again.
void LoadingCFG::_announceEarlierRefund() {
    if (std::optional<PendingRefund::Record> earlier = PendingRefund::uncredited()) {
        stage::log("refund of version %d read by an earlier start, credited now", earlier->version);
        _showRefund(earlier->amounts);
    }
}

void LoadingCFG::_showRefund(const UserInfo& info) {
    std::string text = "Coins:" + Util::int2Str(info.coins) + "\n" +
                       "Boosters:" + Util::int2Str(info.boosters) + "\n" +
                       "Exp:" + Util::int2Str(info.experience) + "\n";
    stage::MessageBox::show(text, kRefundTitle);
}

// The pointer is cleared first, so a repeated call finds nothing to release, and the observer is
// detached so that a query kept alive elsewhere cannot call a layer that is gone.
void LoadingCFG::_releaseQuery() {
    if (!_query) return;
    LostQuery* query = _query;
    _query = nullptr;
    query->setObserver(nullptr);
    query->release();
}

// ---- the checks and the hand-over ----

void LoadingCFG::_check(float) {
    stage::log("uuid:%d, lost:%d, sync:%d, read:%d", _uuidDone, _lostDone, _syncDone, _readDone);
    if (!(_uuidDone && _lostDone && _syncDone && _readDone)) return;
    // The refund box stays over this screen until the player has read it.
    if (_refundBoxUp()) return;
    stage::log("all jobs done");
    unschedule(kCheckKey);
    _go(0);
}

// Looks for the box by name in the running scene, so any message box of that name holds the
// hand-over back, not just the refund's. The time-out does not ask.
bool LoadingCFG::_refundBoxUp() const {
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    return running && running->getChildByName(stage::MessageBoxLayer::kName) != nullptr;
}

void LoadingCFG::timeout(float) {
    if (_handedOver) return;
    stage::log("time out >> uuid:%d, lost:%d, sync:%d, read:%d", _uuidDone, _lostDone, _syncDone, _readDone);
    unschedule(kCheckKey);
    unschedule(kTimeoutKey);
    // A cloud record already read and applied stays; the local one is read only without it.
    if (!_readDone) {
        // _readDone stays false, but a cloud reply that arrives later is refused, because _go()
        // sets _handedOver and resets the callbacks.
        DataCenter* centre = DataCenter::sharedCenter();
        centre->cloudReadTimedOut();
        centre->_read();
    }
    _go(0);
}

void LoadingCFG::_go(float) {
    if (_handedOver) return;
    _handedOver = true;
    --_waiting;
    unschedule(kCheckKey);
    unschedule(kTimeoutKey);
    _forgetReplies();
    _releaseQuery();
    // By now the record has come from the cloud or, at the time-out, from the local read; the
    // refund is credited on top of it and the save follows, before the next scene takes over.
    _creditRefund();
    DataCenter::sharedCenter()->_save();
    stage::Director::getInstance()->replaceScene(nextScene());
}

void LoadingCFG::_creditRefund() {
    PendingRefund::Record record;
    std::optional<ChangeStatus> status = PendingRefund::credit(&record);
    // nullopt means nothing was pending. Of the other results only Applied is logged here, with
    // boosters shown as gems.
    if (!status) return;
    if (*status == ChangeStatus::Applied)
        stage::log("refund of version %d credited: coins %s, gems %s, exp %s", record.version,
                   Util::int2Str(record.amounts.coins).c_str(),
                   Util::int2Str(record.amounts.boosters).c_str(),
                   Util::int2Str(record.amounts.experience).c_str());
}

void LoadingCFG::_forgetReplies() {
    // A reset also drops a reply that has been received but is still queued for the main thread.
    for (const char* name : kHostReplies) Dispather::reset(name);
}

void LoadingCFG::onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event*) {
    stage::log(">>onKeyReleased:%d", static_cast<int>(keyCode));
    if (keyCode == stage::EventKeyboard::KeyCode::KEY_BACK) stage::Director::getInstance()->end();
}
