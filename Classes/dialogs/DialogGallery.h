#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace stage {
class Node;
}

// Development scenes: a name ("megawin", "paytable", "store" ...) mapped to a factory that shows that
// dialog over a screen with sample values. This folder's own are there from the first use; every other
// area adds its own with add(); the game binary opens one with "--scene dialog:NAME".
class DialogGallery {
  public:
    // Adds the dialog to parent (z order 11, as over a game scene) with sample values and returns it.
    using Factory = std::function<stage::Node*(stage::Node* parent)>;

    // A later entry under the same name replaces the earlier one.
    static void add(const std::string& name, Factory factory);
    static bool has(const std::string& name);
    static std::vector<std::string> names();  // sorted
    // nullptr when no entry has that name or its dialog could not be made.
    static stage::Node* show(const std::string& name, stage::Node* parent);

  private:
    DialogGallery() = delete;
    static std::map<std::string, Factory>& _entries();
    // This folder's samples, added on first use.
    static void _addKnown();
};
