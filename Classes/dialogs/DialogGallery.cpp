/*
 * Keeps a table of named factories and runs one on request to put its dialog on a parent node.
 * Each access goes through _entries(), which fills in the known groups first, so no set-up call is
 * needed.
 */
#include "dialogs/DialogGallery.h"

#include "dialogs/DialogSamples.h"
#include "dialogs/history/HistorySamples.h"
#include "dialogs/king/CrownSamples.h"
#include "dialogs/store/StoreSamples.h"
#include "stage/base/Log.h"

std::map<std::string, DialogGallery::Factory>& DialogGallery::_entries() {
    static std::map<std::string, Factory> entries;
    static bool known = false;
    if (!known) {
        // Set before the groups are added: a group that calls add() comes back into this function,
        // and would start the filling again without end.
        known = true;
        _addKnown();
    }
    return entries;
}

void DialogGallery::_addKnown() {
    // This folder's dialogs; add a line for a new group. Areas this folder does not include add
    // theirs with add().
    DialogSamples::addTo();
    StoreSamples::addTo();
    CrownSamples::addTo();
    HistorySamples::addTo();
}

void DialogGallery::add(const std::string& name, Factory factory) {
    _entries()[name] = std::move(factory);
}

bool DialogGallery::has(const std::string& name) {
    return _entries().count(name) > 0;
}

std::vector<std::string> DialogGallery::names() {
    std::vector<std::string> out;
    // A std::map is walked in key order, which sorts the names.
    for (const auto& entry : _entries()) out.push_back(entry.first);
    return out;
}

stage::Node* DialogGallery::show(const std::string& name, stage::Node* parent) {
    auto found = _entries().find(name);
    // A null parent ends here too, with the same log line as an unknown name.
    if (found == _entries().end() || !parent) {
        stage::log("dialog gallery: no dialog %s", name.c_str());
        return nullptr;
    }
    stage::Node* dialog = found->second(parent);
    if (!dialog) stage::log("dialog gallery: dialog %s could not be made", name.c_str());
    return dialog;
}
