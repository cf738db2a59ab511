/*
 * Builds a scene around one slot machine and keeps the spin panel in step with it. A tap on the
 * panel reaches spin(), which sends a request to the machine view; the view's result callback
 * leads to _spinOver(), which schedules the next automatic spin or makes the panel ready again.
 * _started counts the spins the machine took and _over those it reported as finished, and isIdle()
 * relies on both.
 */
#include "ViewerScene.h"

#include <cstddef>
#include <vector>

#include "MachinePresentation.h"
#include "data/DataCenter.h"
#include "games/SpinPanel.h"
#include "korvel/machine_rules.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "lobby/Title.h"
#include "stage/base/Log.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

ViewerScene* ViewerScene::create(int machine, const std::vector<std::string>& debugReels) {
    ViewerScene* scene = new ViewerScene();
    if (scene->init() && scene->_init(machine, debugReels))
        return static_cast<ViewerScene*>(scene->autorelease());
    // Until autorelease() is called the scene still belongs to this function, so a failed setup
    // has to delete it here.
    delete scene;
    return nullptr;
}

bool ViewerScene::_init(int machine, const std::vector<std::string>& debugReels) {
    _machine = machine;
    _debugReels = debugReels;
    // Screens are laid out in the fixed area; the layer centres it on screens of other shapes.
    stage::LayerColor* layout =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    layout->setPosition(Util::offsetX(), Util::offsetY());
    addChild(layout);
    // The _add methods below put their nodes into _layout, so it must be set before the first of
    // them runs.
    _layout = layout;
    _addDressing();
    // Without a machine _view stays null, and spin() and isIdle() use it unchecked, so setup ends
    // here and create() returns nullptr.
    if (!_addMachine()) return false;
    _addImage(MachinePresentation::kFlower, MachinePresentation::kLeftFlowerX,
              kFIXED_HEIGHT - MachinePresentation::kFlowerFromTop);
    _addImage(MachinePresentation::kFlower, MachinePresentation::kRightFlowerX,
              kFIXED_HEIGHT - MachinePresentation::kFlowerFromTop)
        ->setFlippedX(true);
    _addTitle();
    _addSpinPanel();
    stage::log("viewer: machine %d%s", machine, _debugReels.empty() ? "" : ", debug spins");
    return true;
}

void ViewerScene::_addDressing() {
    MachinePresentation::Dressing dressing = MachinePresentation::dressing(_machine);
    stage::SpriteFrameCache* frames = stage::SpriteFrameCache::getInstance();
    for (const std::string& sheet : MachinePresentation::sharedSheets())
        frames->addSpriteFramesWithFile(sheet);
    frames->addSpriteFramesWithFile(dressing.spriteSheet);
    _addImage(dressing.backdrop, kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2)->setScale(Util::scale());
    _addImage(dressing.frame, kFIXED_WIDTH / 2, kFIXED_HEIGHT - MachinePresentation::kFrameFromTop);
}

bool ViewerScene::_addMachine() {
    korvel::engine engine;
    // Machines 1 and 2 weigh the wild by the player's level, read once as the machine is made.
    if (!MachinePresentation::configureEngine(_machine, DataCenter::sharedCenter()->getLevel(), &engine))
        return false;
    korvel::wwMachineConf conf = MachinePresentation::record(_machine, engine);
    conf.on_result = [this](const korvel::wwResultConf& report) {
        // Counted before _spinOver() runs, so that _over and _started already agree when the panel
        // becomes ready.
        ++_over;
        size_t paying = 0;
        for (const korvel::outcome& line : report.result.outcomes) paying += line.is_win ? 1 : 0;
        stage::log("viewer: spin over, payout %lld on %zu lines",
                   static_cast<long long>(report.result.payout), paying);
        _spinOver();
    };
    // The game scenes answer these with experience, free spins, the bonus game and the puzzle.
    using rules = korvel::machine_rules;
    std::vector<int> specials{rules::exp_code, rules::scatter_code, rules::bonus_code};
    if (_machine == rules::puzzle_machine) specials.push_back(rules::puzzle_code);
    for (int code : specials) {
        conf.special_handlers[code] = [code](const korvel::wwMachineConf::symbol_nodes& nodes) {
            stage::log("viewer: special symbol %d matched %zu times", code, nodes.size());
        };
    }
    _view = SlotMachineRollDown::create();
    _view->prepare(engine, conf);
    _layout->addChild(_view);
    return true;
}

void ViewerScene::_addTitle() {
    _title = Title::create(kTitleMode);
    _layout->addChild(_title, 10);
}

void ViewerScene::_addSpinPanel() {
    const float top = kFIXED_HEIGHT;
    wwSpinPanelConf conf;
    conf.norImage = "btn_spin_nor.png";
    conf.autoImage = "btn_spin_auto.png";
    conf.stopImage = "btn_spin_nor.png";
    conf.fsImage = "btn_spin_free.png";
    conf.fsFont = "fnt-fs.fnt";
    conf.fromFrame = false;
    conf.hasStop = true;
    conf.spinCallback = [this](stage::Ref*) {
        Util::playEffect("sfx/button");
        spin(1);
    };
    conf.autoCallback = [this](stage::Ref*) {
        Util::playEffect("sfx/active_auto");
        _auto = true;
        // _stopAuto stays true after a series that was stopped; left so, it would end the new
        // series after one spin. Both flags are set before spin(2) because a refused spin clears
        // _auto again.
        _stopAuto = false;
        spin(2);
    };
    // The running spin finishes; the series ends when it is over.
    conf.stopAutoCallback = [this](stage::Ref*) { _stopAuto = true; };
    conf.stopCallback = [this](stage::Ref*) {
        Util::playEffect("sfx/button");
        _view->stop();
    };
    // Heights are measured from the top and converted to an origin at the bottom: in an area 1280
    // high the panel lands at 1280 - 1107.5 = 172.5. This image is added before the panel and
    // "spin_up.png" after it.
    _addImage("spin_down.png", 1785.5f, top - 1097.5f);
    _panel = SpinPanel::create();
    _panel->prepare(conf);
    _panel->setPosition(kSpinPanelX, top - kSpinPanelFromTop);
    _layout->addChild(_panel);
    _addImage("spin_up.png", 1786.f, top - 1218.5f);
}

// Falls back to an empty sprite when the image cannot be made, so callers can chain setScale() or
// setFlippedX() on the result without a check.
stage::Sprite* ViewerScene::_addImage(const std::string& name, float x, float y) {
    stage::Sprite* sprite = Util::create(name, false);
    if (!sprite) sprite = stage::Sprite::create();  // the engine has logged the missing file
    sprite->setPosition(x, y);
    _layout->addChild(sprite);
    return sprite;
}

int ViewerScene::spin(int type) {
    korvel::wwSpinConf request;
    request.type = type;
    request.debug = !_debugReels.empty();
    request.reels = _debugReels;
    int answer = _view->spin(request);
    // A refused spin ends an automatic series and is not counted. Counting it would leave _started
    // ahead of _over for good, since no result would follow, and isIdle() would stay false.
    if (answer != SlotMachineRollDown::kSpinAccepted) {
        _auto = false;
        _panel->change2Status(SpinPanel::STATUS_READY);
        stage::log("viewer: the machine is still rolling, no spin");
        return answer;
    }
    ++_started;
    stage::log("viewer: spin %u", _started);
    return answer;
}

// Runs once for each reported result. _stopAuto is read only here, so a stop asked for during the
// pause takes effect after one more spin. While the series goes on, the panel is not set back to
// ready.
void ViewerScene::_spinOver() {
    if (_auto && !_stopAuto) {
        scheduleOnce([this](float) { spin(2); }, kAutoSpinPause, "viewer_auto_spin");
        return;
    }
    _auto = false;
    _panel->change2Status(SpinPanel::STATUS_READY);
}

// Takes the middle of the panel in its own coordinates and converts it to world space, so the
// offset of the centred layout is included.
stage::Vec2 ViewerScene::spinButtonPoint() const {
    const stage::Size& size = _panel->getContentSize();
    return _panel->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
}

// The counters cover the time between the view coming to rest and its result being reported, and
// the panel status covers the pause between automatic spins.
bool ViewerScene::isIdle() const {
    return !_view->spinning && _over == _started && _panel->getStatus() == SpinPanel::STATUS_READY;
}
