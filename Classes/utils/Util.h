#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stage/base/Vec2.h"

namespace stage {
class Action;
class EventListenerTouchOneByOne;
class MenuItemSprite;
class Node;
class Ref;
class RepeatForever;
class Sequence;
class Sprite;
}  // namespace stage

// The layout area of every screen; positions are given in it and centred with offsetX/offsetY.
extern float kFIXED_WIDTH;
extern float kFIXED_HEIGHT;
// The title of platform message boxes: "APP_NAME" until the host reports the app's name.
extern std::string kAPP_NAME;

// Small services every screen uses. Static operations only (plus one shared object); grouped by
// concern: number text, placement, sound, options and counters, time, factories, effects, fly paths.
class Util {
  public:
    using SenderCallback = std::function<void(stage::Ref* sender)>;
    using MemberHandler = void (stage::Ref::*)(stage::Ref* sender);

    // The process-wide object the countdown timers and the avatar cache hold on to.
    static Util* sharedInstance();
    double getValue() const { return _value; }

    // --- Number text: amounts travel to the host and to storage as decimal text.
    static std::string int2Str(int64_t v);
    // The leading decimal integer of s (after optional blanks and a sign); 0 when there is none.
    // Values beyond the 64-bit range saturate.
    static int64_t atollEx(const std::string& s);
    // int2Str(v) grouped by thousands ("1,234,567"); a leading "$" when dollar is set.
    static std::string formatMoney2(int64_t v, bool dollar);
    // Flying pieces for an experience reward: v / 10 clamped to 1..10.
    static int pieces(int64_t v);

    // --- Placement in the design area (the design size is the director's after setResolution).
    static float offsetX();
    static float offsetY();
    static float scaleX();
    static float scaleY();
    static float scale();  // the larger of scaleX and scaleY
    // A height given from the top of the layout area, as the screens' positions are: kFIXED_HEIGHT - d.
    static float fromTop(float d);
    static bool isSD();
    static bool allowHLE();
    // The common start-up steps: random seed, texture key, screen kept on, resolution, resources, the
    // start and rate counters, the sound options. The Ex form first replaces the layout area's size.
    static void setAllOnStart();
    static void setAllOnStartEx(float width, float height);
    // Matches the design size to the device's aspect ratio so that the fixed area always fits; a
    // frame without an area (0 x 0) keeps the layout size.
    static void setResolution();
    // The low-resolution asset set and the sound and particle folders.
    static void setResouces();

    // --- Sound by short name: "sfx/button" plays "sfx/button.mp3". On/off acts through the volumes.
    static unsigned playEffect(const std::string& name, bool loop = false);
    static void stopEffect(unsigned id);
    static void preloadEffect(const std::string& name);
    static void playBackMusic(const std::string& name, bool loop);
    static void stopBackMusic();  // keeps the music data loaded

    // --- Options and counters in the key-value defaults; every write is flushed.
    static int reboots;
    static bool getOpt(const std::string& key);  // default true
    // "music_on" and "sound_on" also set their volume to 1 or 0.
    static void setOpt(const std::string& key, bool on);
    // "pause_ads" (default true): whether a return to the foreground asks for an advertisement.
    static bool foregroundAdsAllowed();
    static void setForegroundAdsAllowed(bool allow);
    static void readReboots();
    static void saveReboots();
    static void updateReboots();  // counts starts up to 2; 1 marks a first-time player
    static bool canShowRateDialog();
    static void updateRateCounter();  // one more start, up to 7, unless rating is off for good
    static void resetRateCounter();
    static void disableRateCounter();

    // --- Wall-clock seconds since the epoch (the engine's injectable clock).
    static int64_t getREALTIME();

    // --- Sprites, menu items and touch buttons. Names are frame names when fromFrame is set,
    // image files otherwise.
    static stage::Sprite* create(const std::string& name, bool fromFrame);
    // Selected and disabled images are copies of the normal one tinted (90, 90, 90).
    static stage::MenuItemSprite* cretaeMenuItem(const std::string& name, const SenderCallback& callback,
                                                 bool fromFrame);
    static stage::MenuItemSprite* cretaeMenuItem(stage::Node* target, const std::string& name,
                                                 MemberHandler selector, bool fromFrame);
    // A swallowing one-by-one listener that makes its node a button (hit area content size x hitScale).
    static stage::EventListenerTouchOneByOne* createEvent(const SenderCallback& callback, float hitScale,
                                                          bool pressEffect);
    // A sprite made a button with the press animations. modal: nullptr or a dialog modal whose
    // addAllow(listener) learns about the button (any type with that member).
    static stage::Sprite* cretaeMenuCustom(const std::string& name, const SenderCallback& callback,
                                           float hitScale, std::nullptr_t modal, bool fromFrame);
    template <typename Modal>
    static stage::Sprite* cretaeMenuCustom(const std::string& name, const SenderCallback& callback,
                                           float hitScale, Modal* modal, bool fromFrame) {
        stage::Sprite* sprite = create(name, fromFrame);
        allow(modal, attachButton(sprite, callback, hitScale, true, true));
        return sprite;
    }
    // Makes an existing sprite a button, replacing every touch listener it had.
    static void cretaeMenuCustom(stage::Sprite* sprite, const SenderCallback& callback, float hitScale,
                                 std::nullptr_t modal, bool swallow, bool pressEffect);
    template <typename Modal>
    static void cretaeMenuCustom(stage::Sprite* sprite, const SenderCallback& callback, float hitScale,
                                 Modal* modal, bool swallow, bool pressEffect) {
        allow(modal, replaceButton(sprite, callback, hitScale, swallow, pressEffect));
    }
    // The node and every ancestor up to the root are visible (false for no node).
    static bool isVisibleEx(const stage::Node* node);

    // --- Effects: actions for the caller to run.
    // Squash and stretch over t: (1 - a, 1) with (1, 1 + b), then (1, 1 - b) with (1 + a, 1).
    static stage::Sequence* wave(float a, float b, float t);
    static stage::RepeatForever* waveForEver(float delay, float a, float b, float t = 0.5f);
    static stage::RepeatForever* tipsForEver(float dx, float dy, float t);
    static stage::Sequence* createDelayFunc(float delay, const std::function<void()>& f);
    // A full turn about the vertical axis in 1 s, then a 3 s pause.
    static stage::Action* flip(bool forever);
    // The same turn for a button with a caption: its face shows through the whole turn, never its
    // mirrored back.
    static stage::Action* flipFacing(bool forever);
    // Shows names[0] and animates over all names, delay seconds each; without loop it removes itself
    // after one pass.
    static stage::Sprite* createSpriteWithAnimation(const std::vector<std::string>& names, bool fromFrame,
                                                    float delay, bool loop);

    // --- Fly paths: for a node the caller has placed at from; the node removes itself at the end.
    static stage::Sequence* flyPathCoins(const stage::Vec2& from, const stage::Vec2& to,
                                         const std::function<void()>& f);
    // f is called as the last segment starts.
    static stage::Sequence* flyPathGems(const stage::Vec2& from, const stage::Vec2& to,
                                        const std::function<void()>& f);
    static stage::Sequence* flyPathEvils(const stage::Vec2& from, const stage::Vec2& to,
                                         const std::function<void()>& f);
    // f is called as the last segment starts.
    static stage::Sequence* flyPathSlots(const stage::Vec2& from, const stage::Vec2& to,
                                         const std::function<void()>& f);
    // The experience flight from the spin panel to the level badge; to is its first control point.
    // f1 is called before the last three segments, f2 at the end.
    static stage::Sequence* flyPath(const stage::Vec2& to, const std::function<void()>& f1,
                                    const std::function<void()>& f2);

  private:
    Util() = default;
    static stage::EventListenerTouchOneByOne* attachButton(stage::Sprite* sprite,
                                                           const SenderCallback& callback, float hitScale,
                                                           bool swallow, bool pressEffect);
    static stage::EventListenerTouchOneByOne* replaceButton(stage::Sprite* sprite,
                                                            const SenderCallback& callback, float hitScale,
                                                            bool swallow, bool pressEffect);
    template <typename Modal>
    static void allow(Modal* modal, stage::EventListenerTouchOneByOne* listener) {
        if (modal && listener) modal->addAllow(listener);
    }

    double _value = 1.0;
};
