#pragma once

#include <string>
#include <vector>

#include "stage/base/Rect.h"

namespace stage {
class Node;
}

// What a player reads or taps on one screen, checked for clashes: every visible label, button or
// badge whose box overlaps another one it is not part of, or that lies partly off screen. Boxes are
// in world design points, clipped by the scrolling views and scissor nodes above them; a dimmed
// full-screen layer (a dialog's) hides what was drawn before it, so a dialog is checked on its own.
class LayoutCheck {
  public:
    struct Element {
        std::string id;  // "Owner > kind name", as reports and allowances name it
        stage::Rect box;
        const stage::Node* node = nullptr;
    };
    struct Fault {
        // OutsidePanel: hung on a picture (a dialog's panel) and sticking out of it.
        enum class Kind { Overlap, OffScreen, OutsidePanel } kind = Kind::Overlap;
        Element first;
        Element second;  // empty for OffScreen; the picture for OutsidePanel
        std::string describe() const;
    };
    // Two ids a fault may have (in either order) and why the screen is meant so. The patterns match
    // when an id contains them; an empty second pattern allows a box partly off screen.
    struct Allowance {
        const char* first;
        const char* second;
        const char* reason;
    };

    // The elements of the tree in drawing order, as the check sees them.
    static std::vector<Element> elements(stage::Node* root, const stage::Rect& screen);
    static std::vector<Fault> run(stage::Node* root, const stage::Rect& screen);
    // The screen of the running scene: the director's design area.
    static std::vector<Fault> runOnScene(stage::Node* root);
    static bool allowed(const Fault& fault, const std::vector<Allowance>& allowances);
    static std::vector<Fault> notAllowed(const std::vector<Fault>& faults,
                                         const std::vector<Allowance>& allowances);
    // The game's own table of clashes meant so.
    static const std::vector<Allowance>& gameAllowances();
    // The id a node gets in reports ("Selector > button btn_play.png").
    static std::string idOf(const stage::Node* node);
    // What a node is known by, the last part of its id: its name, the text of a label in quotes, the
    // image of a sprite or of a menu item, else its class. Tap scripts name nodes by it.
    static std::string nameOf(const stage::Node* node);
};
