#pragma once

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <memory>

class Title;

// Rewarded videos, for the whole process: the host may report a watched video after the screen that
// asked for it is gone, so nothing here belongs to a screen. The coins go through the data centre;
// the title bar of the live lobby, if there is one, is refreshed.
class VideoRewards {
  public:
    static constexpr int64_t kVideoCoins = 3000;

    // Registers the handler of the host's own "onTJReward" message (once; later calls change nothing).
    static void install();
    // The video button: "showCBVideo", falling back to "showTJVideo". Each request pays once, however
    // often its reply arrives.
    static void request();
    // The title bar the rewards refresh; it is reached only while it lives.
    static void attachTitle(const std::weak_ptr<Title*>& title);

    static void onTJReward(const Json::Value& params);

  private:
    VideoRewards() = delete;
    static void _onVideo(const Json::Value& reply);
    static void _onTapjoy(const Json::Value& reply);
    // Pays through the data centre, then tells the player.
    static void _pay(int64_t coins);
    static std::weak_ptr<Title*>& _title();
};
