/*
 * Plays the phone host's part on the desktop: it takes the game's JSON envelopes, acts on them and
 * sends replies back through the native entry. post() hands each text to the host's thread, where
 * _handle() parses it and looks its method up in the table of _handlers(); handlers answer through
 * _reply(). Sign-in, scores, the cloud record and purchases are kept in _state, whose file
 * outlives the process, while analytics events are appended to a separate log. Purchases not yet
 * consumed are delivered again at the next start.
 */
#include "DesktopHost.h"

#include <fstream>

#include "bridge/HostEnvelope.h"
#include "bridge/HostMethods.h"
#include "bridge/HostReply.h"
#include "bridge/NativeCallHandler.h"
#include "data/StoreProducts.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "utils/Util.h"

namespace {

// Plain concatenation, so the writable path has to end with a slash.
std::string underWritablePath(const std::string& name) {
    return stage::FileUtils::getInstance().getWritablePath() + name;
}

// These two names are the only boards served: a score for another one is dropped, and a request
// for its top scores gets an empty list.
bool isLeaderboard(const std::string& name) {
    return name == "lb001" || name == "lb002";
}

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(Options()) {}

// The parameter is moved from first, so the two paths are built from the member _options. Members
// are initialised in the order of their declaration, so _options has to be declared ahead of
// _state and _analyticsPath.
DesktopHost::DesktopHost(Options options)
    : _options(std::move(options)),
      _state(underWritablePath(_options.stateFile)),
      _analyticsPath(underWritablePath(_options.analyticsFile)) {
    // The first start of an installation decides the sign-in state; later starts keep the stored one.
    if (!stage::FileUtils::getInstance().isFileExist(_state.path())) {
        _state.setSignedIn(_options.signedInAtFirstStart);
    }
    // Stays last: the tasks it posts run on the host's thread and use this object, which has to be
    // set up by then.
    _redeliverPurchases();
}

// Tasks on the thread hold a plain pointer to this object, so the thread is stopped before any
// member is destroyed.
DesktopHost::~DesktopHost() {
    stop();
}

// The text is captured by copy, as the caller's string may be gone when the task runs. An answer
// comes later as a message of its own, not from this call.
void DesktopHost::post(const std::string& envelopeText) {
    _thread.post([this, envelopeText] { _handle(envelopeText); });
}

bool DesktopHost::waitIdle(std::chrono::milliseconds timeout) {
    return _thread.waitIdle(timeout);
}

void DesktopHost::stop() {
    _thread.stop();
}

// Takes the first eight characters of the stored device id: "0123456789ab" gives
// "desktop-01234567". A shorter id is used whole.
std::string DesktopHost::playerId() {
    return "desktop-" + _state.deviceId().substr(0, 8);
}

void DesktopHost::_handle(const std::string& envelopeText) {
    const Json::Value envelope = HostEnvelope::parse(envelopeText);
    const std::string name = HostReply::stringOf(envelope, HostEnvelope::kNameKey, "");
    // Indexing a JSON array, string or number by key is an error in JsonCpp, hence the test for an
    // object. Without parameters the handler receives a null value, so each handler has to cope
    // with one.
    const Json::Value params = envelope.isObject() ? envelope[HostEnvelope::kParamsKey] : Json::Value();
    stage::log("host <- %s %s", name.c_str(), HostEnvelope::compact(params).c_str());
    auto it = _handlers().find(name);
    if (it == _handlers().end()) {
        stage::log("host: unknown method \"%s\", ignored", name.c_str());
        return;
    }
    it->second(*this, params);
}

// The reply is turned into text and enters the game by the same door as a message from a phone's
// host. The game's callbacks run when the main thread's queue is drained, not inside this call.
void DesktopHost::_reply(const std::string& name, const Json::Value& params) {
    stage::log("host -> %s %s", name.c_str(), HostEnvelope::compact(params).c_str());
    NativeCallHandler::handle(HostEnvelope::write(name, params));
}

// Built on first use and shared by _handle() and handles(), so an entry added here is both served
// and reported as known. A member function pointer fits Handler because the host is passed as the
// first argument.
const std::map<std::string, DesktopHost::Handler>& DesktopHost::_handlers() {
    static const std::map<std::string, Handler> handlers = {
        {HostMethods::kCheckCs, &DesktopHost::_checkCs},
        {HostMethods::kGetPlatform, &DesktopHost::_getPlatform},
        {HostMethods::kGetUUID, &DesktopHost::_getUUID},
        {HostMethods::kGetAppName, &DesktopHost::_getAppName},
        {HostMethods::kIsSignIn, &DesktopHost::_isSignIn},
        {HostMethods::kFbIsSignIn, &DesktopHost::_fbIsSignIn},
        {HostMethods::kSignIn, &DesktopHost::_signIn},
        {HostMethods::kSignOut, &DesktopHost::_signOut},
        {HostMethods::kShowLeaderboards, &DesktopHost::_showLeaderboards},
        {HostMethods::kReadGameData, &DesktopHost::_readGameData},
        {HostMethods::kSaveGameData, &DesktopHost::_saveGameData},
        {HostMethods::kSubmitScore, &DesktopHost::_submitScore},
        {HostMethods::kTopScores, &DesktopHost::_topScores},
        {HostMethods::kBuy, &DesktopHost::_buy},
        {HostMethods::kProductPrices, &DesktopHost::_productPrices},
        {HostMethods::kConsumePurchase, &DesktopHost::_consumePurchase},
        {HostMethods::kShowCBADs, &DesktopHost::_showCBADs},
        {HostMethods::kShowCBVideo, &DesktopHost::_showCBVideo},
        {HostMethods::kShowCBMore, &DesktopHost::_showCBMore},
        {HostMethods::kShowTJVideo, &DesktopHost::_showTJVideo},
        {HostMethods::kShowTJWall, &DesktopHost::_showTJWall},
        {HostMethods::kFbInvite, &DesktopHost::_fbInvite},
        {HostMethods::kInstallApp, &DesktopHost::_installApp},
        {HostMethods::kReview, &DesktopHost::_review},
        {HostMethods::kEmail, &DesktopHost::_email},
        {HostMethods::kNotify, &DesktopHost::_notify},
        {HostMethods::kUmengOnEvent, _analytics(HostMethods::kUmengOnEvent)},
        {HostMethods::kUmengPay, _analytics(HostMethods::kUmengPay)},
        {HostMethods::kUmengSetPlayerLevel, _analytics(HostMethods::kUmengSetPlayerLevel)},
    };
    return handlers;
}

void DesktopHost::_checkCs(const Json::Value&) {
    stage::log("host: client check done");
}

void DesktopHost::_getPlatform(const Json::Value&) {
    Json::Value reply;
    reply["platform"] = _options.platform;
    _reply(HostMethods::kGetPlatform, reply);
}

// A device id given in the options wins over the stored one.
void DesktopHost::_getUUID(const Json::Value&) {
    Json::Value reply;
    reply["uuid"] = _options.deviceId.empty() ? _state.deviceId() : _options.deviceId;
    _reply(HostMethods::kGetUUID, reply);
}

void DesktopHost::_getAppName(const Json::Value&) {
    Json::Value reply;
    reply["appname"] = _options.appName;
    _reply(HostMethods::kGetAppName, reply);
}

// Status 0 means signed in and 1 means not, the reverse of the stored flag.
void DesktopHost::_isSignIn(const Json::Value&) {
    _answerStatus(HostMethods::kIsSignIn, _state.signedIn() ? 0 : 1);
}

void DesktopHost::_fbIsSignIn(const Json::Value&) {
    _answerStatus(HostMethods::kFbIsSignIn, _state.fbSignedIn() ? 0 : 1);
}

// The game service reports every change of state on its own, with "isSignIn".
void DesktopHost::_signIn(const Json::Value&) {
    _state.setSignedIn(true);
    _answerStatus(HostMethods::kIsSignIn, 0);
}

void DesktopHost::_signOut(const Json::Value&) {
    _state.setSignedIn(false);
    _answerStatus(HostMethods::kIsSignIn, 1);
}

void DesktopHost::_showLeaderboards(const Json::Value&) {
    if (!_state.signedIn()) {
        stage::log("host: leaderboards need a sign-in first");
        return;
    }
    for (const char* board : {"lb001", "lb002"}) {
        stage::log("host: leaderboard %s best %s by %s", board, Util::int2Str(_scoreOn(board)).c_str(),
                   _options.alias.c_str());
    }
}

// The record itself forms the reply's parameters, with no key around it, in the same shape
// _saveGameData() received it.
void DesktopHost::_readGameData(const Json::Value&) {
    _reply(HostMethods::kReadGameData, _state.cloudRecord());
}

// The parameters replace the whole cloud record, so anything but an object is refused and the
// stored record stays for the next read.
void DesktopHost::_saveGameData(const Json::Value& params) {
    if (!params.isObject()) {
        stage::log("host: saveGameData without a record, nothing saved");
        return;
    }
    _state.setCloudRecord(params);
}

void DesktopHost::_submitScore(const Json::Value& params) {
    const std::string board = HostReply::stringOf(params, "leaderboard", "");
    if (!isLeaderboard(board)) {
        stage::log("host: submitScore without a known leaderboard, ignored");
        return;
    }
    // Scores travel as text both ways: parsed here and formatted again in _topScores().
    _state.submitScore(board, Util::atollEx(HostReply::stringOf(params, "score", "")));
}

// The desktop game service knows one player, this one, and has it on both boards from the start, as
// a phone's board has players before ours submits: the lobby asks for the top player before it
// submits its own scores.
int64_t DesktopHost::_scoreOn(const std::string& board) const {
    // A board without a stored score counts as 0, so _topScores() can still list the player there.
    int64_t best = 0;
    return _state.bestScore(board, &best) ? best : 0;
}

// Always replies, even when there is nothing to list. As there is one player, a number of 10 gives
// one entry just as 1 does; a number of 0 or an unknown board gives none.
void DesktopHost::_topScores(const Json::Value& params) {
    const std::string board = HostReply::stringOf(params, "leaderboard", "lb002");
    const int number = HostReply::intOf(params, "number", 1);
    Json::Value reply;
    reply["leaderboard"] = board;
    // Set to an array explicitly, so that an empty result is written as [] and not as null.
    reply["scores"] = Json::Value(Json::arrayValue);
    if (number > 0 && isLeaderboard(board)) {
        Json::Value entry;
        entry["score"] = Util::int2Str(_scoreOn(board));
        entry["player"]["alias"] = _options.alias;
        entry["player"]["avatarurl"] = _options.avatarUrl;
        entry["player"]["playerid"] = playerId();
        reply["scores"].append(entry);
    }
    _reply(HostMethods::kTopScores, reply);
}

// Sample display prices, as a store gives them in the player's currency: row 0 is the smallest pack.
std::string DesktopHost::samplePrice(const std::string& sku) {
    // Indexed by row, so StoreProducts::kPacks must not exceed the six prices here. Both kinds
    // share them: row 2 is $4.99 for coins and for gems. A product found in neither kind, nor the
    // special sale, gets an empty string.
    static const char* const kByRow[] = {"$0.99", "$1.99", "$4.99", "$9.99", "$19.99", "$49.99"};
    for (StoreProducts::Kind kind : {StoreProducts::Coins, StoreProducts::Gems})
        for (int row = 0; row < StoreProducts::kPacks; ++row)
            if (StoreProducts::sku(kind, row) == sku) return kByRow[row];
    return sku == StoreProducts::specialSale() ? "$2.99" : "";
}

void DesktopHost::_productPrices(const Json::Value& params) {
    // Missing parameters become null, which fails the array test below and is answered with status
    // 1.
    const Json::Value skus = params.isObject() ? params["skus"] : Json::Value();
    Json::Value reply;
    if (!skus.isArray()) {
        stage::log("host: productPrices without a list of products");
        reply["status"] = 1;
        _reply(HostMethods::kProductPrices, reply);
        return;
    }
    reply["status"] = 0;
    reply["prices"] = Json::Value(Json::objectValue);
    for (const Json::Value& sku : skus) {
        // asString() throws on an array or object, so an entry that is not a string is treated
        // like an unknown product. Both are left out while the status stays 0: three products with
        // one unknown give two prices.
        const std::string price = sku.isString() ? samplePrice(sku.asString()) : "";
        if (!price.empty()) reply["prices"][sku.asString()] = price;
    }
    _reply(HostMethods::kProductPrices, reply);
}

bool DesktopHost::handles(const std::string& method) {
    return _handlers().count(method) > 0;
}

// A failed purchase is answered with status 1 and no product; a successful one carries the product
// and order id but no status.
void DesktopHost::_buy(const Json::Value& params) {
    const std::string sku = HostReply::stringOf(params, "sku", "");
    if (sku.empty()) {
        stage::log("host: buy without a product, purchase failed");
        Json::Value reply;
        reply["status"] = 1;
        _reply(HostMethods::kBuy, reply);
        return;
    }
    // The purchase is recorded before the game hears of it, so one the game never consumes is
    // still found by _redeliverPurchases() at a later start.
    _deliverPurchase(_state.addPurchase(sku), sku);
}

// Used for first and repeated deliveries alike. The order id is the same each time, which is what
// lets the receiver recognise a repeat.
void DesktopHost::_deliverPurchase(const std::string& orderId, const std::string& sku) {
    Json::Value reply;
    reply["sku"] = sku;
    reply["orderId"] = orderId;
    _reply(HostMethods::kBuy, reply);
}

// Ends the redelivery of an order. An order already consumed is no longer known, so a second
// request for it is only logged.
void DesktopHost::_consumePurchase(const Json::Value& params) {
    const std::string orderId = HostReply::stringOf(params, "orderId", "");
    if (!_state.consumePurchase(orderId)) {
        stage::log("host: consumePurchase of unknown order \"%s\", ignored", orderId.c_str());
        return;
    }
    stage::log("host: purchase %s consumed", orderId.c_str());
}

// On the host's thread, after whatever the game sent first.
void DesktopHost::_redeliverPurchases() {
    for (const auto& [orderId, sku] : _state.unconsumedPurchases()) {
        stage::log("host: purchase %s of %s not consumed, delivered again", orderId.c_str(), sku.c_str());
        // The init-captures copy both strings: the list belongs to the loop and is gone when the
        // task runs, and C++17 does not let a lambda capture structured bindings by name.
        _thread.post([this, orderId = orderId, sku = sku] { _deliverPurchase(orderId, sku); });
    }
}

void DesktopHost::_showCBADs(const Json::Value& params) {
    stage::log("host: interstitial shown at \"%s\"", HostReply::stringOf(params, "location", "").c_str());
}

void DesktopHost::_showCBVideo(const Json::Value&) {
    _afterView(HostMethods::kShowCBVideo, [this] { _answerStatus(HostMethods::kShowCBVideo, 0); });
}

// The wall pays through its own message once the view is over.
void DesktopHost::_showTJVideo(const Json::Value&) {
    _afterView(HostMethods::kShowTJVideo, [this] {
        // The status goes out ahead of the reward, both from one task, so the game learns that the
        // view ended before it is paid.
        _answerStatus(HostMethods::kShowTJVideo, 0);
        Json::Value reward;
        reward["reward"] = _options.tapjoyReward;
        _reply(HostMethods::kOnTJReward, reward);
    });
}

void DesktopHost::_showCBMore(const Json::Value&) {
    _answerStatus(HostMethods::kShowCBMore, 0);
}

void DesktopHost::_showTJWall(const Json::Value&) {
    _answerStatus(HostMethods::kShowTJWall, 0);
}

void DesktopHost::_fbInvite(const Json::Value& params) {
    stage::log("host: invitation sent with \"%s\"", HostReply::stringOf(params, "appLinkUrl", "").c_str());
    // An invitation also counts as a sign-in, so _fbIsSignIn() answers 0 from here on.
    _state.setFbSignedIn(true);
    _answerStatus(HostMethods::kFbInvite, 0);
}

void DesktopHost::_installApp(const Json::Value& params) {
    stage::log("host: install app pkgid \"%s\" appid \"%s\"",
               HostReply::stringOf(params, "pkgid", "").c_str(),
               HostReply::stringOf(params, "appid", "").c_str());
}

void DesktopHost::_review(const Json::Value&) {
    stage::log("host: store review page opened");
}

void DesktopHost::_email(const Json::Value&) {
    stage::log("host: mail composer opened");
}

void DesktopHost::_notify(const Json::Value&) {
    stage::log("host: notifications scheduled");
}

// A handler is called with the host and the parameters but not the method's name, so the name is
// kept in the lambda, by value.
DesktopHost::Handler DesktopHost::_analytics(const std::string& name) {
    return [name](DesktopHost& host, const Json::Value& params) { host._recordAnalytics(name, params); };
}

void DesktopHost::_answerStatus(const std::string& name, int status) {
    Json::Value reply;
    reply["status"] = status;
    _reply(name, reply);
}

// Returns at once and leaves the rest to a delayed task, so the host's thread is not blocked while
// the video "plays".
void DesktopHost::_afterView(const std::string& name, std::function<void()> then) {
    stage::log("host: %s playing for %lld ms", name.c_str(),
               static_cast<long long>(_options.videoViewTime.count()));
    _thread.postAfter(_options.videoViewTime, std::move(then));
}

// Opened in append mode for each event and closed on return, so earlier lines are kept and each
// event is handed to the file straight away. Each line is the method's name, a space and the
// parameters as compact JSON. If the file cannot be opened the event is dropped with a log line.
void DesktopHost::_recordAnalytics(const std::string& name, const Json::Value& params) {
    std::ofstream out(_analyticsPath, std::ios::app);
    if (!out) {
        stage::log("host: analytics log %s cannot be opened", _analyticsPath.c_str());
        return;
    }
    out << name << ' ' << HostEnvelope::compact(params) << '\n';
}
