#pragma once

#include <string>

// A scene the binary can open directly: "game:N" opens the game scene of machine N (1 to 6).
struct SceneName {
    std::string kind;
    int machine = 0;

    // False for a name no scene answers to.
    static bool parse(const std::string& text, SceneName* out);
};
