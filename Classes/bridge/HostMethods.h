#pragma once

// The host message catalogue's method names, one constant each, so a misspelt name does not compile.
// Senders, handlers, the hosts and the fuzz targets name a method through these.
namespace HostMethods {

inline constexpr char kCheckCs[] = "check_cs";
inline constexpr char kGetPlatform[] = "getPlatform";
inline constexpr char kGetUUID[] = "getUUID";
inline constexpr char kGetAppName[] = "getAppName";
inline constexpr char kIsSignIn[] = "isSignIn";
inline constexpr char kFbIsSignIn[] = "fbIsSignIn";
inline constexpr char kSignIn[] = "signIn";
inline constexpr char kSignOut[] = "signOut";
inline constexpr char kShowLeaderboards[] = "showLeaderboards";
inline constexpr char kReadGameData[] = "readGameData";
inline constexpr char kSaveGameData[] = "saveGameData";
inline constexpr char kSubmitScore[] = "submitScore";
inline constexpr char kTopScores[] = "topScores";
// Both ways: the game asks for a product ("sku"); the host reports a purchase ("sku", "orderId").
inline constexpr char kBuy[] = "buy";
// The game acknowledges a purchase it has credited durably ("orderId"); the host stops redelivering it.
inline constexpr char kConsumePurchase[] = "consumePurchase";
// The game asks for the store's display prices ("skus": array of product identifiers); the host
// answers {"status": 0, "prices": {sku: display text}}, a non-zero status when it has none.
inline constexpr char kProductPrices[] = "productPrices";
inline constexpr char kShowCBADs[] = "showCBADs";
inline constexpr char kShowCBVideo[] = "showCBVideo";
inline constexpr char kShowCBMore[] = "showCBMore";
inline constexpr char kShowTJVideo[] = "showTJVideo";
inline constexpr char kShowTJWall[] = "showTJWall";
inline constexpr char kFbInvite[] = "fbInvite";
inline constexpr char kInstallApp[] = "installApp";
inline constexpr char kReview[] = "review";
inline constexpr char kEmail[] = "email";
inline constexpr char kNotify[] = "notify";
inline constexpr char kUmengOnEvent[] = "umeng_on_event";
inline constexpr char kUmengPay[] = "umeng_pay";
inline constexpr char kUmengSetPlayerLevel[] = "umeng_set_player_level";
// Started by the host only: a completed video or offer-wall reward ("reward": decimal string).
inline constexpr char kOnTJReward[] = "onTJReward";

// Every method the game sends to the host.
inline constexpr const char* kSentByGame[] = {
    kCheckCs,
    kGetPlatform,
    kGetUUID,
    kGetAppName,
    kIsSignIn,
    kFbIsSignIn,
    kSignIn,
    kSignOut,
    kShowLeaderboards,
    kReadGameData,
    kSaveGameData,
    kSubmitScore,
    kTopScores,
    kBuy,
    kConsumePurchase,
    kProductPrices,
    kShowCBADs,
    kShowCBVideo,
    kShowCBMore,
    kShowTJVideo,
    kShowTJWall,
    kFbInvite,
    kInstallApp,
    kReview,
    kEmail,
    kNotify,
    kUmengOnEvent,
    kUmengPay,
    kUmengSetPlayerLevel,
};

// Every method the host starts on its own.
inline constexpr const char* kStartedByHost[] = {kBuy, kOnTJReward, kIsSignIn};

}  // namespace HostMethods
