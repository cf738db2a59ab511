/*
 * Puts a selector on its machine's background picture. create gives an empty wrapper and prepare
 * fills it; the selector is prepared before it is added, so its buttons exist by the time it goes
 * on stage.
 */
#include "lobby/SelWrapper.h"

#include "lobby/Selector.h"
#include "utils/Util.h"

namespace {

const float kWidth = 709;
const float kHeight = 891;

}  // namespace

SelWrapper* SelWrapper::create() {
    auto* wrapper = new SelWrapper();
    if (!wrapper->init()) {
        delete wrapper;
        return nullptr;
    }
    wrapper->autorelease();
    return wrapper;
}

void SelWrapper::prepare(const wwSelecotrConf& conf) {
    setContentSize(stage::Size(kWidth, kHeight));
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    const std::string file =
        "selbg" + std::to_string(conf.world) + "_" + std::to_string(conf.gameId) + ".png";
    _background = Util::create(file, false);
    const bool narrow = conf.gameId == 3 || conf.gameId == 5 || conf.gameId == 6;
    // Heights count from the top: 891 - 355.5 = 535.5. Machines 3, 5 and 6 sit 50 further left.
    _background->setPosition(narrow ? 328 : 378, kHeight - 355.5f);
    addChild(_background);
    _selector = Selector::create();
    _selector->prepareEx(conf);
    _selector->setPosition(314.5f, kHeight - 707);
    addChild(_selector);
}
