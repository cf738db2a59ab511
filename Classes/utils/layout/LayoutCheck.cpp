/*
 * Walks a node tree in drawing order, gathers what a player reads or taps as world boxes, and
 * tests those boxes for clashes. Walker passes a clip rectangle down the tree, narrows it at
 * scrolling views and scissor nodes, and empties its list when something covers the screen, so the
 * result depends on the visiting order. run() then looks for boxes off screen, off their panel or
 * overlapping in pairs. Ids built from owner, kind and name tie the stages together, because
 * allowed() matches faults to allowances by text found in those ids.
 */
#include "utils/layout/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "stage/base/AffineTransform.h"
#include "stage/events/EventDispatcher.h"
#include "stage/labels/Label.h"
#include "stage/scene/Director.h"
#include "stage/scene/Layer.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/MenuItemSprite.h"
#include "stage/ui/ScissorNode.h"
#include "stage/ui/TableView.h"
#include "utils/Util.h"
#include "utils/comp/LayerPara.h"

namespace {

// Boxes that only touch, or overlap by less than this, read apart.
constexpr float kSlack = 1.0f;

std::string className(const stage::Node* node) {
    const char* raw = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with std::free; the returned
    // std::string is built before that happens.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : raw;
}

// rfind with position 0 can match only at the start, which makes this a prefix test.
bool isEngineClass(const std::string& name) {
    return name.rfind("stage::", 0) == 0;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The name a node is known by: its own name, the text of a label, the image of a sprite or of a menu
// item's normal image, else its class.
std::string nameFor(const stage::Node* node) {
    // The first source that applies wins, so a name set on a node hides its text or image in ids,
    // and allowances must then use that name.
    if (!node->getName().empty()) return node->getName();
    if (auto* label = dynamic_cast<const stage::Label*>(node)) return "\"" + label->getString() + "\"";
    if (auto* sprite = dynamic_cast<const stage::Sprite*>(node))
        if (!sprite->getImageName().empty()) return sprite->getImageName();
    if (auto* item = dynamic_cast<const stage::MenuItemSprite*>(node))
        if (item->getNormalImage()) return nameFor(item->getNormalImage());
    return className(node);
}

// The nearest enclosing node of the game's own classes: the screen part a widget belongs to.
std::string ownerOf(const stage::Node* node) {
    // Starts at the parent, so a node of a game class is filed under the next game class above it,
    // not under itself.
    for (const stage::Node* up = node->getParent(); up; up = up->getParent()) {
        const std::string name = className(up);
        if (!isEngineClass(name)) return name;
    }
    return "scene";
}

// A picture of text reads as a label: the game's "lbl" images, its titles and the text boxes of its
// dialogs ("_context").
bool isPictureLabel(const stage::Node* node) {
    auto* sprite = dynamic_cast<const stage::Sprite*>(node);
    if (!sprite) return false;
    const std::string& name = sprite->getImageName();
    for (const char* mark : {"lbl", "_title.", "_context."})
        if (name.find(mark) != std::string::npos) return true;
    return false;
}

// Returns nullptr for a node that is no element. The order matters: a picture of text stays a
// label even if it takes touches, and a blank label is dropped before the listener test could make
// it a button.
const char* kindOf(const stage::Node* node) {
    if (isPictureLabel(node)) return "label";
    if (auto* label = dynamic_cast<const stage::Label*>(node))
        return blank(label->getString()) ? nullptr : "label";
    if (dynamic_cast<const stage::MenuItem*>(node)) return "button";
    // Layers and scrolling views take touches over their whole area; they are not buttons.
    if (dynamic_cast<const stage::Layer*>(node) || dynamic_cast<const stage::TableView*>(node))
        return nullptr;
    stage::EventDispatcher* dispatcher = node->getEventDispatcher();
    return dispatcher && dispatcher->hasTouchListenerFor(node) ? "button" : nullptr;
}

// Boxes that share just an edge give ZERO: spans 0 to 10 and 10 to 20 yield x0 = x1 = 10.
stage::Rect intersection(const stage::Rect& a, const stage::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? stage::Rect(x0, y0, x1 - x0, y1 - y0) : stage::Rect::ZERO;
}

// Both sides must exceed the slack, so an overlap 50 wide and 0.8 high does not count.
bool meaningful(const stage::Rect& r) {
    return r.size.width > kSlack && r.size.height > kSlack;
}

stage::Rect worldBox(const stage::Node* node, const stage::Size& size) {
    return node->getNodeToWorldTransform().apply(stage::Rect(0, 0, size.width, size.height));
}

bool isAncestor(const stage::Node* up, const stage::Node* node) {
    for (const stage::Node* p = node->getParent(); p; p = p->getParent())
        if (p == up) return true;
    return false;
}

// An opaque colour layer or picture drawn over the whole layout area (as far as the screen shows it)
// hides what came before it; a dimmed one takes the player's eye off it.
bool coversScreen(const stage::Node* node, const stage::Rect& screen) {
    const bool layer = dynamic_cast<const stage::LayerColor*>(node) != nullptr;
    const bool picture = dynamic_cast<const stage::Sprite*>(node) != nullptr;
    if (!layer && !picture) return false;
    // A colour layer counts at any opacity above 0, while a picture must be fully opaque.
    if (layer ? node->getDisplayedOpacity() == 0 : node->getDisplayedOpacity() < 255) return false;
    const stage::Size design = stage::Director::getInstance()->getDesignResolutionSize();
    // The fixed layout area is centred in the design area, so a background need not reach the
    // margins beside it. If the design were 1000 wide and kFIXED_WIDTH 800, the box would have to
    // span 100 to 900, give or take the slack.
    const stage::Rect area =
        intersection(screen, stage::Rect((design.width - kFIXED_WIDTH) / 2,
                                         (design.height - kFIXED_HEIGHT) / 2, kFIXED_WIDTH, kFIXED_HEIGHT));
    const stage::Rect box = worldBox(node, node->getContentSize());
    return box.getMinX() <= area.getMinX() + kSlack && box.getMinY() <= area.getMinY() + kSlack &&
           box.getMaxX() >= area.getMaxX() - kSlack && box.getMaxY() >= area.getMaxY() - kSlack;
}

class Walker {
  public:
    explicit Walker(const stage::Rect& screen) : _screen(screen) {}

    // clip: where the node can be seen; scrolled: inside a scrolling view, whose content is meant to
    // pass the screen's edges.
    void visit(const stage::Node* node, const stage::Rect& clip, bool scrolled) {
        // Returning here drops the whole subtree, whereas a node of zero opacity is skipped in
        // self() and its children are still visited.
        if (!node->isVisible()) return;
        const bool scrolls = isScroller(node);
        // The narrowed clip is for the children; the node itself is judged by the clip it was
        // given.
        const stage::Rect inner = scrolls ? intersection(clip, viewOf(node)) : clipOf(node, clip);
        const bool innerScrolled = scrolled || scrolls;
        const std::vector<stage::Node*>& children = node->getChildren();
        size_t i = 0;
        // Children with a negative Z order are drawn behind their parent, so they come first. The
        // split relies on getChildren() being sorted by Z order, since the loop stops at the first
        // child that is not negative.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            visit(children[i], inner, innerScrolled);
        self(node, clip, scrolled);
        for (; i < children.size(); ++i) visit(children[i], inner, innerScrolled);
    }

    // In drawing order, which lets a covering node discard exactly what was drawn before it.
    std::vector<LayoutCheck::Element> found;

  private:
    // LayerPara is listed beside TableView because its selector panels sit on a layer outside its
    // table and would otherwise be treated as fixed content.
    static bool isScroller(const stage::Node* node) {
        return dynamic_cast<const stage::TableView*>(node) || dynamic_cast<const LayerPara*>(node);
    }

    static stage::Rect viewOf(const stage::Node* node) {
        if (auto* table = dynamic_cast<const stage::TableView*>(node))
            return worldBox(table, table->getViewSize());
        return worldBox(node, stage::Director::getInstance()->getVisibleSize());
    }

    // The clipping region is used as it stands, without a transform, so it is taken to be in world
    // points like clip.
    static stage::Rect clipOf(const stage::Node* node, const stage::Rect& clip) {
        if (auto* scissor = dynamic_cast<const stage::ScissorNode*>(node))
            return intersection(clip, scissor->getClippingRegion());
        return clip;
    }

    void self(const stage::Node* node, const stage::Rect& clip, bool scrolled) {
        // Comes before the kind test because a covering layer or picture need not be an element
        // itself. If it is one, it is added after the clearing and so survives it.
        if (coversScreen(node, _screen)) found.clear();
        const char* kind = kindOf(node);
        if (!kind || node->getDisplayedOpacity() == 0) return;
        const stage::Rect box = worldBox(node, node->getContentSize());
        if (!meaningful(box)) return;
        // What a scrolling view or scissor cuts off is not seen; nor is a box wholly off screen.
        const stage::Rect shown = scrolled || !clip.equals(_screen) ? intersection(box, clip) : box;
        // An unclipped box is kept whole so that run() can see it cross the edge: on a screen 1000
        // wide, a label from 980 to 1020 passes here and is reported later. In a scrolling view
        // the same label is cut to 980 to 1000 and raises no fault.
        if (!meaningful(shown) || !meaningful(intersection(shown, _screen))) return;
        found.push_back({ownerOf(node) + " > " + kind + " " + nameFor(node), shown, node});
    }

    stage::Rect _screen;
};

bool offScreen(const stage::Rect& box, const stage::Rect& screen) {
    return box.getMinX() < screen.getMinX() - kSlack || box.getMinY() < screen.getMinY() - kSlack ||
           box.getMaxX() > screen.getMaxX() + kSlack || box.getMaxY() > screen.getMaxY() + kSlack;
}

// An empty pattern would match any id, so allowed() sorts out empty second patterns before calling
// this.
bool matches(const std::string& id, const char* pattern) {
    return id.find(pattern) != std::string::npos;
}

std::string boxText(const stage::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", r.origin.x, r.origin.y, r.size.width,
                  r.size.height);
    return text;
}

}  // namespace

// Falls back to "node" for things without a kind, such as the panel pictures named in OutsidePanel
// faults.
std::string LayoutCheck::idOf(const stage::Node* node) {
    const char* kind = kindOf(node);
    return ownerOf(node) + " > " + (kind ? kind : "node") + " " + nameFor(node);
}

std::string LayoutCheck::nameOf(const stage::Node* node) {
    return nameFor(node);
}

std::vector<LayoutCheck::Element> LayoutCheck::elements(stage::Node* root, const stage::Rect& screen) {
    Walker walker(screen);
    // The starting clip equals the screen, which is how self() recognises a node that nothing has
    // clipped. A null root gives an empty list.
    if (root) walker.visit(root, screen, false);
    return walker.found;
}

// A widget hung on a picture it does not fit in (a dialog's close button off its panel).
bool outsidePanel(const LayoutCheck::Element& e, LayoutCheck::Element* panel) {
    auto* picture = dynamic_cast<const stage::Sprite*>(e.node->getParent());
    // A parent picture counts as a panel only if it has an image name and is not itself a label or
    // button.
    if (!picture || picture->getImageName().empty() || kindOf(picture)) return false;
    const stage::Rect box = worldBox(picture, picture->getContentSize());
    const stage::Rect inside = intersection(e.box, box);
    // Compares the part inside the panel with the whole box: a 40x40 button hanging 10 over the
    // right edge keeps 30 of its width, less than 39, and is a fault.
    if (inside.size.width >= e.box.size.width - kSlack && inside.size.height >= e.box.size.height - kSlack)
        return false;
    *panel = {LayoutCheck::idOf(picture), box, picture};
    return true;
}

std::vector<LayoutCheck::Fault> LayoutCheck::run(stage::Node* root, const stage::Rect& screen) {
    const std::vector<Element> shown = elements(root, screen);
    std::vector<Fault> faults;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (offScreen(shown[i].box, screen)) faults.push_back({Fault::Kind::OffScreen, shown[i], {}});
        Element panel;
        if (outsidePanel(shown[i], &panel)) faults.push_back({Fault::Kind::OutsidePanel, shown[i], panel});
        // Starting at i + 1 tests a pair once, with the node drawn earlier as the fault's first
        // element.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // A label inside a button overlaps it by design, so nodes on one branch are not
            // compared.
            if (isAncestor(shown[i].node, shown[j].node) || isAncestor(shown[j].node, shown[i].node))
                continue;
            if (meaningful(intersection(shown[i].box, shown[j].box)))
                faults.push_back({Fault::Kind::Overlap, shown[i], shown[j]});
        }
    }
    return faults;
}

std::vector<LayoutCheck::Fault> LayoutCheck::runOnScene(stage::Node* root) {
    const stage::Size design = stage::Director::getInstance()->getDesignResolutionSize();
    return run(root, stage::Rect(0, 0, design.width, design.height));
}

bool LayoutCheck::allowed(const Fault& fault, const std::vector<Allowance>& allowances) {
    for (const Allowance& a : allowances) {
        // A null or empty second pattern marks a rule for off-screen faults; such rules are
        // skipped for the other kinds, where the pattern could not be matched meaningfully.
        const bool offScreenRule = !a.second || !*a.second;
        if (fault.kind == Fault::Kind::OffScreen) {
            if (offScreenRule && matches(fault.first.id, a.first)) return true;
            continue;
        }
        if (offScreenRule) continue;
        // Tried both ways round because the fault's order follows drawing order. The pattern
        // Bonus1 > label "$ fits any label of that owner whose text starts with a dollar sign.
        if ((matches(fault.first.id, a.first) && matches(fault.second.id, a.second)) ||
            (matches(fault.first.id, a.second) && matches(fault.second.id, a.first)))
            return true;
    }
    return false;
}

std::vector<LayoutCheck::Fault> LayoutCheck::notAllowed(const std::vector<Fault>& faults,
                                                        const std::vector<Allowance>& allowances) {
    std::vector<Fault> left;
    for (const Fault& fault : faults)
        if (!allowed(fault, allowances)) left.push_back(fault);
    return left;
}

// A line reads, for example, "off screen: Selector > button btn_play.png [980,20 40x40]", with the
// box as origin and size.
std::string LayoutCheck::Fault::describe() const {
    if (kind == Kind::OffScreen) return "off screen: " + first.id + " " + boxText(first.box);
    if (kind == Kind::OutsidePanel)
        return "outside its panel: " + first.id + " " + boxText(first.box) + " on " + second.id + " " +
               boxText(second.box);
    return "overlap: " + first.id + " " + boxText(first.box) + " with " + second.id + " " +
           boxText(second.box);
}
