#pragma once

#include "games/wwSpinPanelConf.h"
#include "stage/scene/Node.h"

namespace stage {
class MenuItemSprite;
class Sprite;
}  // namespace stage
class BMFontEx;
class MenuItemEx;

// The spin button of a game scene: the normal, auto and stop buttons and the free-spin badge on one
// spot, exactly one of them shown for the current status. It holds no game logic; each gesture sets
// the next status and goes to the matching callback, and the game sets the status after that.
class SpinPanel : public stage::Node {
  public:
    enum Status {
        STATUS_TURNING = 0,  // reels turning, nothing to press
        STATUS_READY = 1,
        STATUS_AUTO = 2,
        STATUS_FREE = 3,
        STATUS_STOPPABLE = 4,  // reels turning, stop allowed
    };

    static SpinPanel* create();
    void prepare(const wwSpinPanelConf& conf);

    // Records the status at once; its look follows on the next action step.
    void change2Status(int status);
    int getStatus() const { return _status; }
    // Shows the count at once, without counting.
    void onFreeSpin(int count);

    void menuNor(stage::Ref* sender);
    void menuNorLong(stage::Ref* sender);
    void menuAuto(stage::Ref* sender);
    void menuStop(stage::Ref* sender);
    void _enableAutoSpinBtn(float dt);

    MenuItemEx* getNorButton() const { return _btnNor; }
    stage::MenuItemSprite* getAutoButton() const { return _btnAuto; }
    stage::MenuItemSprite* getStopButton() const { return _btnStop; }
    stage::Sprite* getFreeSpinBadge() const { return _fsBadge; }
    BMFontEx* getFreeSpinCounter() const { return _fsCounter; }

  protected:
    SpinPanel() = default;

  private:
    static void _call(const stage::ccMenuCallback& callback, stage::Ref* sender);
    stage::Sprite* _image(const std::string& name) const;
    void _applyStatus(int status);
    void _pulse(stage::Node* control);

    wwSpinPanelConf _conf;
    MenuItemEx* _btnNor = nullptr;
    stage::MenuItemSprite* _btnAuto = nullptr;
    stage::MenuItemSprite* _btnStop = nullptr;
    stage::Sprite* _fsBadge = nullptr;
    BMFontEx* _fsCounter = nullptr;
    int _status = STATUS_READY;
};
