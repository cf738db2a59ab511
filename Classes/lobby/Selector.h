#pragma once

#include <cstdint>
#include <string>

#include "lobby/wwSelecotrConf.h"
#include "stage/scene/Node.h"

namespace stage {
class Sprite;
}

// The panel of one machine in world 1: playable, unlockable by gems, or locked by level; exactly one
// of its three buttons shows. A selector never downloads: its play button only asks to open the
// machine.
class Selector : public stage::Node {
  public:
    static constexpr float kPressScale = 0.8f;
    static constexpr float kSplashPause = 3.0f;

    static Selector* create();

    void prepareEx(const wwSelecotrConf& conf);
    void checkBtnStatus();
    // After the gems are paid (the unlock key is written with them): shows the play button.
    void onGemsUnlocked();
    void _repeatSplash();
    void onEnter() override;
    void onExit() override;

    // Only machines 2 and 3 can be bought before their level.
    bool isCanGemsUnlock() const;
    bool isUnlocked() const;
    // Three gems a level.
    int64_t gemsCost() const { return 3 * static_cast<int64_t>(_conf.unlockLevel); }

    const wwSelecotrConf& getConf() const { return _conf; }
    const std::string& getKeyBase() const { return _keyBase; }
    const std::string& getUnlockKey() const { return _unlockKey; }
    stage::Sprite* getPlayButton() const { return _btnPlay; }
    stage::Sprite* getGemsUnlockButton() const { return _btnGemsUnlock; }
    stage::Sprite* getLevelUnlockButton() const { return _btnLevelUnlock; }
    stage::Node* getButtonHolder() const { return _holder; }

  protected:
    Selector() = default;

  private:
    void _caption(stage::Sprite* button, const char* icon, const std::string& text);
    stage::Sprite* _addFrame(const std::string& frame, float x, float fromTop);
    stage::Sprite* _makeButton(const std::function<void(stage::Ref*)>& callback);
    void _splash();

    stage::Sprite* _btnPlay = nullptr;         // child of the holder
    stage::Sprite* _btnGemsUnlock = nullptr;   // child of the holder
    stage::Sprite* _btnLevelUnlock = nullptr;  // child of the holder
    stage::Node* _holder = nullptr;            // child
    std::string _keyBase;
    std::string _unlockKey;
    wwSelecotrConf _conf;
};
