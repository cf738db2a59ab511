/*
 * Builds the stacked controls of the spin button and switches between them by status. A gesture
 * records the next status, queues the matching look as an action and then calls the game's
 * callback; the look sets which control is visible and enabled and gives it a short pulse. prepare
 * must run before any status change or counter update, because those use the controls it creates.
 */
#include "games/SpinPanel.h"

#include "stage/actions/CallFunc.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"
#include "utils/comp/MenuItemEx.h"

namespace {

const int kPulseTag = 0x5e1;
const char* const kEnableAutoKey = "_enableAutoSpinBtn";
// The finger that held the normal button down for auto spin must not end it by lifting.
const float kAutoEnableDelay = 2.0f;

}  // namespace

SpinPanel* SpinPanel::create() {
    return stage::makeAutoreleased(new SpinPanel(), &SpinPanel::init);
}

// Every picture comes from the source the configuration names, so prepare stores _conf before it
// builds anything.
stage::Sprite* SpinPanel::_image(const std::string& name) const {
    return Util::create(name, _conf.fromFrame);
}

void SpinPanel::prepare(const wwSpinPanelConf& conf) {
    _conf = conf;
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    stage::Menu* menu = stage::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu);

    _btnNor = MenuItemEx::create(
        _conf.norImage, [this](stage::Ref* sender) { menuNor(sender); },
        [this](stage::Ref* sender) { menuNorLong(sender); }, _conf.fromFrame);
    // Untinted, so that the button looks the same while the reels turn.
    _btnNor->setDisabledImage(_image(_conf.norImage));
    menu->addChild(_btnNor);

    _btnAuto = Util::cretaeMenuItem(
        _conf.autoImage, [this](stage::Ref* sender) { menuAuto(sender); }, _conf.fromFrame);
    _btnAuto->setDisabledImage(_image(_conf.autoImage));
    menu->addChild(_btnAuto);

    _fsBadge = _image(_conf.fsImage);
    addChild(_fsBadge);

    // The normal button sets the panel's size, and the other controls are centred on it. The menu
    // sits at the origin, so buttons and badge share the same coordinates.
    const stage::Size size = _btnNor->getContentSize();
    setContentSize(size);
    const stage::Vec2 centre(size.width / 2, size.height / 2);
    _btnNor->setPosition(centre);
    _btnAuto->setPosition(centre);
    _fsBadge->setPosition(centre);
    _fsCounter = BMFontEx::create(0, _conf.fsFont, false);
    _fsCounter->setPosition(size.width / 2, size.height * 3 / 4);
    // As a child of the badge, the counter shows and hides with it.
    _fsBadge->addChild(_fsCounter);

    // Without a stop button _btnStop stays null, which is why its later uses test it first.
    if (_conf.hasStop) {
        _btnStop = Util::cretaeMenuItem(
            _conf.stopImage, [this](stage::Ref* sender) { menuStop(sender); }, _conf.fromFrame);
        _btnStop->setPosition(centre);
        menu->addChild(_btnStop);
    }
    change2Status(STATUS_READY);
}

void SpinPanel::change2Status(int status) {
    _status = status;
    stage::log("spin status:%d", status);
    // The action carries its own status, so a queued look applies the value it was made with even
    // if _status has changed since.
    runAction(stage::CallFunc::create([this, status] { _applyStatus(status); }));
}

void SpinPanel::_applyStatus(int status) {
    // Turning and ready show the same button; only the enabled state tells them apart.
    _btnNor->setVisible(status == STATUS_TURNING || status == STATUS_READY);
    _btnNor->setEnabled(status == STATUS_READY);
    _btnAuto->setVisible(status == STATUS_AUTO);
    _fsBadge->setVisible(status == STATUS_FREE);
    if (_btnStop) _btnStop->setVisible(status == STATUS_STOPPABLE);

    switch (status) {
        case STATUS_READY:
            _pulse(_btnNor);
            break;
        case STATUS_AUTO:
            _btnAuto->setEnabled(false);
            // Entering auto again drops the timer still running, so the full two seconds count
            // from the latest entry.
            unschedule(kEnableAutoKey);
            scheduleOnce([this](float dt) { _enableAutoSpinBtn(dt); }, kAutoEnableDelay, kEnableAutoKey);
            _pulse(_btnAuto);
            break;
        case STATUS_FREE:
            _pulse(_fsBadge);
            break;
        case STATUS_STOPPABLE:
            if (_btnStop) _pulse(_btnStop);
            break;
        default:
            break;
    }
}

void SpinPanel::_pulse(stage::Node* control) {
    // A pulse still running would scale the control at the same time as the new one. The scales
    // are absolute, so a pulse cut short at 0.95 still ends at 1.0 after the next.
    control->stopActionByTag(kPulseTag);
    stage::Action* pulse =
        stage::Sequence::create(stage::ScaleTo::create(0.1f, 0.94f), stage::ScaleTo::create(0.05f, 0.98f),
                                stage::ScaleTo::create(0.05f, 1.0f), nullptr);
    pulse->setTag(kPulseTag);
    control->runAction(pulse);
}

void SpinPanel::onFreeSpin(int count) {
    _fsCounter->update2Value(count, false);
}

void SpinPanel::_enableAutoSpinBtn(float) {
    _btnAuto->setEnabled(true);
}

// A callback left unset in the configuration is skipped.
void SpinPanel::_call(const stage::ccMenuCallback& callback, stage::Ref* sender) {
    if (callback) callback(sender);
}

void SpinPanel::menuNor(stage::Ref* sender) {
    // The release that ends a long press may come before the auto look is applied; the recorded
    // status already says the press started auto spin, so it is no tap.
    if (_status != STATUS_READY) return;
    // The status is set before the callback, so a status the game sets inside the callback is the
    // one that stays. The same order holds in the other gesture handlers.
    change2Status(_conf.hasStop ? STATUS_STOPPABLE : STATUS_TURNING);
    _call(_conf.spinCallback, sender);
}

void SpinPanel::menuNorLong(stage::Ref* sender) {
    change2Status(STATUS_AUTO);
    _call(_conf.autoCallback, sender);
}

// Ending auto spin leaves the normal button shown but disabled until the game sets the next
// status.
void SpinPanel::menuAuto(stage::Ref* sender) {
    change2Status(STATUS_TURNING);
    _call(_conf.stopAutoCallback, sender);
}

void SpinPanel::menuStop(stage::Ref* sender) {
    // This tests what is on screen, not _status, so a stop button that is still hidden does
    // nothing.
    if (!_btnStop || !_btnStop->isVisible()) return;
    change2Status(STATUS_TURNING);
    _call(_conf.stopCallback, sender);
}
