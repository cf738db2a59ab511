/*
 * Shows one reward as a picture and a number, and can be reused for another. The label is made
 * once in init, while prepare replaces the picture each time, so there is no picture until prepare
 * has run.
 */
#include "games/chest/Reward.h"

#include <string>

#include "games/chest/ChestOutcome.h"
#include "stage/base/Create.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

Reward* Reward::create() {
    return stage::makeAutoreleased(new Reward(), &Reward::init);
}

bool Reward::init() {
    if (!stage::Node::init()) return false;
    setContentSize(stage::Size(kSide, kSide));
    setAnchorPoint(stage::Vec2(0.5f, 0.5f));
    _label = BMFontEx::create(0, "fnt-bwin.fnt", false);
    addChild(_label);
    return true;
}

void Reward::prepare(int type, int64_t amount) {
    _type = type;
    _amount = amount;
    _label->update2Value(amount, false);
    if (_image) _image->removeFromParent();
    _image = Util::create("cg_type" + std::to_string(type) + ".png", false);
    addChild(_image);
    if (type == ChestOutcome::kStar) {
        _label->setVisible(false);
        _image->setPosition(kSide / 2, kSide / 2);
        return;
    }
    // An earlier star may have hidden the label. The picture's right edge sits at x = 100 and the
    // number's left edge at x = 200, so the gap stays 100 whatever their widths.
    _label->setVisible(true);
    _image->setAnchorPoint(stage::Vec2(1.0f, 0.5f));
    _image->setPosition(100, kSide / 2);
    _label->setAnchorPoint(stage::Vec2(0.0f, 0.5f));
    _label->setPosition(200, kSide / 2);
}

void Reward::setOpacity(uint8_t opacity) {
    stage::Node::setOpacity(opacity);
    if (_image) _image->setOpacity(opacity);
    _label->setOpacity(opacity);
}
