#pragma once

#include <string>
#include <vector>

#include "games/wwSpinPanelConf.h"
#include "korvel/engine.h"
#include "korvel/wwMachineConf.h"

// The six game machines: how each looks and sounds (its scene dressing, the presentation record its
// machine view is prepared with, the spin panel's art) and its engine set up from its rules.
class MachineCatalogue {
  public:
    struct Dressing {
        std::string spriteSheet;  // "N.plist"
        std::string backdrop;     // centred, scaled to cover the screen
        std::string frame;        // around the reels
    };
    static constexpr float kFrameFromTop = 616.f;
    static constexpr float kFlowerFromTop = 168.f;
    static constexpr float kLeftFlowerX = 351.f;
    static constexpr float kRightFlowerX = 1569.f;
    static constexpr const char* kFlower = "slots1_bg_flower.png";

    // The sprite sheets every game scene loads before its machine's own (the speed effect of an
    // anticipating reel comes from them).
    static const std::vector<std::string>& sharedSheets();
    static Dressing dressing(int machine);
    // False when the machine's rules are refused by the engine (logged).
    static bool configureEngine(int machine, int level, korvel::engine* engine);
    // Callbacks are left empty: the scene showing the machine binds them.
    static korvel::wwMachineConf record(int machine, const korvel::engine& engine);
    static std::string symbolFrame(int machine, int code);
    // The spin panel's art; the callbacks are the scene's.
    static wwSpinPanelConf spinPanel();
};
