#include "stage/app/MessageBoxLayer.h"

#include <algorithm>
#include <new>

#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/labels/Label.h"
#include "stage/platform/FileUtils.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"

namespace stage {
namespace {

// The engine shows its own boxes in a system font, never in one of the game's assets.
std::string systemFont() {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"})
        if (FileUtils::getInstance().isFileExist(path)) return path;
    return "DejaVuSans.ttf";  // looked up in the search paths; logged as missing if absent
}

Label* makeLabel(const std::string& text, const std::string& font, float size, const Color4B& color) {
    Label* label = Label::createWithTTF(text, font, size, TextHAlignment::CENTER);
    if (label) label->setTextColor(color);
    return label;
}

}  // namespace

MessageBoxLayer* MessageBoxLayer::create(const std::string& title, const std::string& message) {
    auto* box = new (std::nothrow) MessageBoxLayer();
    if (box && box->initWithText(title, message)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

void MessageBoxLayer::present(const std::string& title, const std::string& message) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("message box: no running scene to show \"%s\" in", title.c_str());
        return;
    }
    if (MessageBoxLayer* box = create(title, message)) scene->addChild(box, kZOrder, std::string(kName));
}

bool MessageBoxLayer::initWithText(const std::string& title, const std::string& message) {
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 128), visible.width, visible.height)) return false;
    setPosition(director->getVisibleOrigin());
    Size panelSize(std::max(visible.width * 0.6f, 1.f), std::max(visible.height * 0.45f, 1.f));
    float fontSize = std::max(panelSize.height / 9.f, 8.f);
    std::string font = systemFont();
    _title = makeLabel(title, font, fontSize * 1.2f, Color4B(255, 220, 120, 255));
    _message = makeLabel(message, font, fontSize, Color4B::WHITE);
    _ok = makeLabel("OK", font, fontSize * 1.2f, Color4B(120, 220, 255, 255));
    if (!_title || !_message || !_ok) return false;
    _message->setMaxLineWidth(panelSize.width * 0.9f);
    _layout(panelSize);
    _listen();
    return true;
}

void MessageBoxLayer::_layout(const Size& panelSize) {
    Size size = getContentSize();
    LayerColor* panel = LayerColor::create(Color4B(40, 40, 48, 240), panelSize.width, panelSize.height);
    panel->setPosition((size.width - panelSize.width) / 2, (size.height - panelSize.height) / 2);
    addChild(panel);
    Vec2 centre(panelSize.width / 2, panelSize.height / 2);
    _title->setPosition(centre.x, panelSize.height * 0.84f);
    _message->setPosition(centre.x, panelSize.height * 0.52f);
    _ok->setPosition(centre.x, panelSize.height * 0.16f);
    for (Label* label : {_title, _message, _ok}) {
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel->addChild(label);
    }
}

void MessageBoxLayer::_listen() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };  // modal: nothing below sees it
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (isOkHit(touch->getLocation()) && isOkHit(touch->getStartLocation())) dismiss();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool MessageBoxLayer::isOkHit(const Vec2& worldPoint) const {
    Node* panel = _ok->getParent();
    Vec2 local = panel->convertToNodeSpace(worldPoint);
    Rect area = _ok->getBoundingBox();
    float grow = std::max(area.size.height, 20.f);  // a finger is larger than two letters
    Rect hit(area.origin.x - grow, area.origin.y - grow / 2, area.size.width + 2 * grow,
             area.size.height + grow);
    return hit.containsPoint(local);
}

void MessageBoxLayer::dismiss() {
    if (_dismissing) return;
    _dismissing = true;
    // Not from inside the dispatcher's call into this box's own listener: at the next frame.
    scheduleOnce([this](float) { removeFromParent(); }, 0.f, "stage.messagebox.dismiss");
}

}  // namespace stage
