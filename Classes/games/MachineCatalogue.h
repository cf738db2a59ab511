#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/wwSpinPanelConf.h"
#include "korvel/engine.h"
#include "korvel/wwMachineConf.h"

namespace stage {
class Scene;
}
class Game;

// The game machines, one row each, numbered first_machine to last_machine (korvel::machine_rules):
// its scene class, how it looks and sounds (its scene dressing, the presentation record its machine
// view is prepared with, the spin panel's art), its bonus game, and its engine set up from its rules.
//
// Adding machine N = last_machine + 1:
// - Classes/korvel/machine_rules.h: last_machine = N; machine_rules.cpp: the machine's rules.
// - Classes/games: GameN.h/.cpp (a Game with gameID() N and its onBonus) and its row in machines()
//   in MachineCatalogue.cpp; the scene needs no other change.
// - tools/assetgen/src/ArtCatalog.cpp: the machine's look (colours and name); its art follows.
// - Classes/lobby: the selector's place along world 1's road (Lobby1) and its art quirks (SelWrapper,
//   Selector), which the lobby keeps without knowing the games.
// The lobby's selectors and loading scene, the simulator's --machine, the asset generator's loops and
// the tests that walk every machine follow from last_machine.
class MachineCatalogue {
  public:
    struct Dressing {
        std::string spriteSheet;  // "N.plist"
        std::string backdrop;     // centred, scaled to cover the screen
        std::string frame;        // around the reels
    };
    struct Machine {
        int number = 0;
        Game* (*create)() = nullptr;  // the machine's scene class
        Dressing dressing;
        bool wildLabel = false;  // a winning wild line shows "WILD"
        // The bonus game for the bet per line of the spin that triggered it.
        stage::Scene* (*bonus)(int64_t betPerLine) = nullptr;
    };
    static constexpr float kFrameFromTop = 616.f;
    static constexpr float kFlowerFromTop = 168.f;
    static constexpr float kLeftFlowerX = 351.f;
    static constexpr float kRightFlowerX = 1569.f;
    static constexpr const char* kFlower = "slots1_bg_flower.png";

    // The sprite sheets every game scene loads before its machine's own (the speed effect of an
    // anticipating reel comes from them).
    static const std::vector<std::string>& sharedSheets();
    // Every game machine in number order.
    static const std::vector<Machine>& machines();
    // nullptr for a number that is no game machine.
    static const Machine* find(int number);
    // False when the machine's rules are refused by the engine (logged).
    static bool configureEngine(int machine, int level, korvel::engine* engine);
    // Callbacks are left empty: the scene showing the machine binds them.
    static korvel::wwMachineConf record(int machine, const korvel::engine& engine);
    // The engine, record and sprite sheet a recalled spin of the machine is drawn with (the level only
    // weighs the reels, so any will do); false for an unknown machine.
    static bool presentation(int machine, korvel::engine* engine, korvel::wwMachineConf* conf,
                             std::string* sheet);
    static std::string symbolFrame(int machine, int code);
    // The spin panel's art; the callbacks are the scene's.
    static wwSpinPanelConf spinPanel();
};
