#include "lobby/SelWrapper.h"

#include "lobby/Selector.h"
#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kWidth = 709;
const float kHeight = 891;
const float kNameFromTop = 145;

}  // namespace

SelWrapper* SelWrapper::create() {
    return stage::makeAutoreleased(new SelWrapper(), &SelWrapper::init);
}

void SelWrapper::prepare(const wwSelecotrConf& conf) {
    setContentSize(stage::Size(kWidth, kHeight));
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    const std::string file =
        "selbg" + std::to_string(conf.world) + "_" + std::to_string(conf.gameId) + ".png";
    _background = Util::create(file, false);
    const bool narrow = conf.gameId == 3 || conf.gameId == 5 || conf.gameId == 6;
    _background->setPosition(narrow ? 328 : 378, kHeight - 355.5f);
    addChild(_background);
    // The machine's name across the top of the card, below the band of the widgets fixed over the
    // lobby (the special sale), which the cards scroll under.
    stage::Sprite* name = Util::create("sel_lbl" + std::to_string(conf.gameId) + ".png", true);
    name->setPosition(_background->getPositionX(), kHeight - kNameFromTop);
    addChild(name);
    _selector = Selector::create();
    _selector->prepareEx(conf);
    _selector->setPosition(314.5f, kHeight - 707);
    addChild(_selector);
}
