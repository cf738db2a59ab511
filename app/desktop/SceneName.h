#pragma once

#include <string>

// A scene the binary can open: "game:N" opens machine N's game scene (any game machine) through its loading
// scene, as the lobby does; "dialog:NAME" shows a dialog of the development gallery over machine 1; "lobby:N"
// opens world N (1 or 2) of the lobby through its loading scene.
struct SceneName {
    std::string kind;
    int machine = 0;
    int lobby = 0;
    std::string dialog;

    // False for a name no scene answers to.
    static bool parse(const std::string& text, SceneName* out);
    // "dialog:a, dialog:b, ..." for every dialog the gallery knows.
    static std::string dialogList();
};
