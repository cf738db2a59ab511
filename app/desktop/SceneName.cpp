/*
 * Turns a scene's text name into a SceneName and lists the dialog names that can be asked for. The
 * prefix picks the branch, each with its own checks, and the result is written only once they have
 * passed, so a refused name leaves the caller's struct untouched. Both the dialog branch and the
 * list complete the gallery first, so they work from the same set of dialogs.
 */
#include "SceneName.h"

#include "dialogs/DialogGallery.h"
#include "games/GameRoutes.h"
#include "korvel/machine_rules.h"

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix compares as unequal, so no length check is needed first.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The gallery with the games area's samples too, added once before the first look.
void completeGallery() {
    // The static's initialiser runs on the first call only, so later calls register nothing again.
    static const bool added = (GameRoutes::registerSamples(), true);
    (void)added;
}

}  // namespace

bool SceneName::parse(const std::string& text, SceneName* out) {
    const std::string dialogPrefix = "dialog:";
    if (startsWith(text, dialogPrefix)) {
        completeGallery();
        std::string dialog = text.substr(dialogPrefix.size());
        if (!DialogGallery::has(dialog)) return false;
        out->kind = "dialog";
        out->machine = korvel::machine_rules::first_machine;
        out->dialog = dialog;
        return true;
    }
    const std::string lobbyPrefix = "lobby:";
    if (startsWith(text, lobbyPrefix)) {
        const std::string world = text.substr(lobbyPrefix.size());
        // Exactly one character gets through, which lets the digit be read from world[0] below.
        if (world != "1" && world != "2") return false;
        out->kind = "lobby";
        out->lobby = world[0] - '0';
        return true;
    }
    size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon);
    if (kind != "game") return false;
    const std::string number = text.substr(colon + 1);
    // A few digits at most: any machine number, and no overflow.
    if (number.empty() || number.size() > 3) return false;
    int machine = 0;
    for (char digit : number) {
        if (digit < '0' || digit > '9') return false;
        // For "12" this gives 1, then 1 * 10 + 2 = 12; leading zeros are accepted, so "007" is 7.
        machine = machine * 10 + (digit - '0');
    }
    if (machine < korvel::machine_rules::first_machine || machine > korvel::machine_rules::last_machine)
        return false;
    out->kind = kind;
    out->machine = machine;
    return true;
}

std::string SceneName::dialogList() {
    completeGallery();
    std::string list;
    // The separator comes with every name but the first: a and b give "dialog:a, dialog:b".
    for (const std::string& name : DialogGallery::names())
        list += (list.empty() ? "dialog:" : ", dialog:") + name;
    return list.empty() ? "no dialogs" : list;
}
