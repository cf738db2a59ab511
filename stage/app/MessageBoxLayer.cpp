/*
 * Builds a modal message box as a dimmed layer over the visible area and adds it to the running
 * scene. The path runs from present() through create() to initWithText(), which makes the two
 * labels and the OK item, wraps the message, and only then arranges them and blocks touches.
 * _layout() uses those three members without checking them, so they must exist before it runs. The
 * OK item leads back to dismiss(), which ends the box for good.
 */
#include "stage/app/MessageBoxLayer.h"

#include <algorithm>
#include <new>
#include <sstream>

#include "stage/base/Create.h"
#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/labels/Label.h"
#include "stage/platform/FileUtils.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"

namespace stage {
namespace {

// The engine shows its own boxes in a system font, never in one of the game's assets.
std::string systemFont() {
    // The first path that exists wins, so DejaVu is preferred when both fonts are installed.
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"})
        if (FileUtils::getInstance().isFileExist(path)) return path;
    return "DejaVuSans.ttf";  // looked up in the search paths; logged as missing if absent
}

// Returns null when the label cannot be made; callers check for that before using it.
Label* makeLabel(const std::string& text, const std::string& font, float size, const Color4B& color) {
    Label* label = Label::createWithTTF(text, font, size, TextHAlignment::CENTER);
    if (label) label->setTextColor(color);
    return label;
}

// Breaks each paragraph at blanks so that every line fits the width, measured with the label itself
// (TrueType labels only break at line ends). A single word wider than the line keeps a line.
std::string wrapToWidth(Label* label, const std::string& text, float width) {
    // Greedy filling: if only five characters fit, "aa bb cc" grows to "aa bb", finds "aa bb cc"
    // too wide, stores "aa bb" with a line end and starts again with "cc". Measuring overwrites
    // the label's text, so the caller must set the returned string afterwards.
    std::string wrapped, paragraph;
    std::istringstream paragraphs(text);
    while (std::getline(paragraphs, paragraph)) {
        // An empty paragraph between two others survives as a blank line, but leading ones vanish
        // because wrapped is still empty then.
        if (!wrapped.empty()) wrapped += "\n";
        std::string line, word;
        std::istringstream words(paragraph);
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            label->setString(candidate);
            // The check for an empty line lets an overlong first word through without putting a
            // blank line before it.
            if (!line.empty() && label->getContentSize().width > width) {
                wrapped += line + "\n";
                line = word;
            } else {
                line = candidate;
            }
        }
        wrapped += line;
    }
    return wrapped;
}

}  // namespace

MessageBoxLayer* MessageBoxLayer::create(const std::string& title, const std::string& message) {
    return makeAutoreleased(new MessageBoxLayer(),
                            [&](MessageBoxLayer* box) { return box->initWithText(title, message); });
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
    // For a visible area of 960 x 640 the panel is 576 x 288, the message font 32 and the title
    // font 38.4. The lower bounds keep sizes positive when the visible area is tiny or empty.
    Size panelSize(std::max(visible.width * 0.6f, 1.f), std::max(visible.height * 0.45f, 1.f));
    float fontSize = std::max(panelSize.height / 9.f, 8.f);
    std::string font = systemFont();
    _title = makeLabel(title, font, fontSize * 1.2f, Color4B(255, 220, 120, 255));
    _message = makeLabel(message, font, fontSize, Color4B::WHITE);
    _ok = _makeOk(font, fontSize * 1.2f);
    if (!_title || !_message || !_ok) return false;
    // Wrapping comes after the label exists because it is measured in its real font and size; the
    // remaining tenth of the panel width is side margin.
    _message->setString(wrapToWidth(_message, message, panelSize.width * 0.9f));
    _layout(panelSize);
    _blockTouches();
    return true;
}

// Both states use the same text and size, and the selected one has about half the brightness, so
// the button darkens in place when pressed.
MenuItemSprite* MessageBoxLayer::_makeOk(const std::string& font, float fontSize) {
    Label* normal = makeLabel("OK", font, fontSize, Color4B(120, 220, 255, 255));
    Label* selected = makeLabel("OK", font, fontSize, Color4B(60, 110, 128, 255));
    if (!normal || !selected) return nullptr;
    return MenuItemSprite::create(normal, selected, [this](Ref*) { dismiss(); });
}

// Centres the panel in the layer, then places everything else in the panel's own coordinates,
// measured from its bottom. With a height of 288 the title sits at about 242, the message at 150
// and OK at 46.
void MessageBoxLayer::_layout(const Size& panelSize) {
    Size size = getContentSize();
    LayerColor* panel = LayerColor::create(Color4B(40, 40, 48, 240), panelSize.width, panelSize.height);
    panel->setPosition((size.width - panelSize.width) / 2, (size.height - panelSize.height) / 2);
    addChild(panel);
    float centreX = panelSize.width / 2;
    _title->setPosition(centreX, panelSize.height * 0.84f);
    _message->setPosition(centreX, panelSize.height * 0.52f);
    for (Label* label : {_title, _message}) {
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel->addChild(label);
    }
    Menu* menu = Menu::create(_ok, nullptr);
    // With the menu at the panel's origin, the position given to the OK item counts from the
    // panel's corner.
    menu->setPosition(0, 0);
    _ok->setAnchorPoint(Vec2(0.5f, 0.5f));
    _ok->setPosition(centreX, panelSize.height * 0.16f);
    panel->addChild(menu);
}

void MessageBoxLayer::_blockTouches() {
    // Modal: every touch that the OK menu does not take stops here, so nothing below reacts.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Priority follows the layer's place in the scene graph, which lets the OK menu inside the box
    // have its touch first.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void MessageBoxLayer::dismiss() {
    // The box stays alive until the next frame, so OK can be pressed again meanwhile; later calls
    // are ignored. The flag is not reset, so a dismissed box cannot be reused.
    if (_dismissing) return;
    _dismissing = true;
    // Not from inside the dispatcher's call into this box's own listener: at the next frame.
    scheduleOnce([this](float) { removeFromParent(); }, 0.f, "stage.messagebox.dismiss");
}

}  // namespace stage
