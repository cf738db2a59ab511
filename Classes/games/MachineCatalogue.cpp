/*
 * Describes the game machines as a table and derives from it what a scene needs to show one. Rows
 * are looked up by number; the engine is configured from the machine's rules, and the presentation
 * record is then filled from that engine. The order matters, because the record copies the reel
 * layout and symbols out of the engine. presentation runs the whole chain for callers without a
 * game scene.
 */
#include "games/MachineCatalogue.h"

#include "games/Game1.h"
#include "games/Game2.h"
#include "games/Game3.h"
#include "games/Game4.h"
#include "games/Game5.h"
#include "games/Game6.h"
#include "games/bonus/Bonus1.h"
#include "korvel/machine_config.h"
#include "korvel/machine_rules.h"
#include "stage/base/Log.h"
#include "utils/Util.h"

namespace {

constexpr float kReelsLeft = 274.f;
constexpr float kReelsBottomFromTop = 1140.f;
constexpr float kReelWidth = 270.f;
constexpr float kReelHeight = 1050.f;
constexpr float kReelSpacing = 5.f;

// Gives every row the same function type: Game4::create, for example, returns Game4*, so its
// address would not fit a pointer to a function returning Game*.
template <typename Scene>
Game* make() {
    return Scene::create();
}

}  // namespace

const std::vector<std::string>& MachineCatalogue::sharedSheets() {
    static const std::vector<std::string> sheets{"panel2.plist", "circles.plist", "speedeffect1.plist",
                                                 "speedeffect2.plist"};
    return sheets;
}

// Built once and never changed, so the row pointers that find returns stay valid for the whole
// run.
const std::vector<MachineCatalogue::Machine>& MachineCatalogue::machines() {
    // Every machine plays the pick-a-box bonus.
    static const std::vector<Machine> all = {
        {1, make<Game1>, {"1.plist", "img_bg.jpg", "slots1_bg.png"}, true, Bonus1::scene},
        {2, make<Game2>, {"2.plist", "img_bg.jpg", "slots1_bg.png"}, true, Bonus1::scene},
        {3, make<Game3>, {"3.plist", "game3_bg.png", "slots3_bg.png"}, true, Bonus1::scene},
        {4, make<Game4>, {"4.plist", "img_bg.jpg", "slots1_bg.png"}, true, Bonus1::scene},
        {5, make<Game5>, {"5.plist", "img_bg.jpg", "slots1_bg.png"}, false, Bonus1::scene},
        {6, make<Game6>, {"6.plist", "img_bg.jpg", "slots1_bg.png"}, false, Bonus1::scene},
    };
    return all;
}

const MachineCatalogue::Machine* MachineCatalogue::find(int number) {
    for (const Machine& machine : machines())
        if (machine.number == number) return &machine;
    return nullptr;
}

bool MachineCatalogue::configureEngine(int machine, int level, korvel::engine* engine) {
    korvel::config_status status = korvel::machine_config::configure(*engine, machine, level);
    if (!status.ok()) stage::log("machine %d: rules refused: %s", machine, status.message().c_str());
    return status.ok();
}

// The engine must be configured before this call, as rows, columns and symbols are read from its
// spinner.
korvel::wwMachineConf MachineCatalogue::record(int machine, const korvel::engine& engine) {
    korvel::wwMachineConf conf;
    // The reels' bottom edge is given as a distance from the top, while y counts upwards, hence
    // the subtraction.
    conf.position = {kReelsLeft, kFIXED_HEIGHT - kReelsBottomFromTop};
    conf.reel_size = {kReelWidth, kReelHeight};
    conf.spacing = kReelSpacing;
    conf.rows = engine.spinner.rows;
    conf.cols = engine.spinner.cols;
    conf.debug = false;
    conf.offset = {Util::offsetX(), Util::offsetY()};
    const Machine* row = find(machine);
    // An unknown machine gets no wild font, the same as a row with wildLabel false.
    conf.wild_font = row && row->wildLabel ? "fnt-wild.fnt" : "";
    conf.anticipation_codes = {korvel::machine_rules::scatter_code, korvel::machine_rules::bonus_code};
    conf.stop_sound = "sfx/stop1";
    conf.special_stop_sound = "sfx/stop_sp";
    conf.speed_sound = "sfx/stop_speed";
    for (const korvel::symbol& s : engine.spinner.all_symbols)
        conf.symbol_frames[s.code] = symbolFrame(machine, s.code);
    return conf;
}

// Machine 5 with code 8 gives "s5-8.png".
std::string MachineCatalogue::symbolFrame(int machine, int code) {
    return "s" + std::to_string(machine) + "-" + std::to_string(code) + ".png";
}

wwSpinPanelConf MachineCatalogue::spinPanel() {
    wwSpinPanelConf conf;
    conf.norImage = "btn_spin_nor.png";
    conf.autoImage = "btn_spin_auto.png";
    conf.stopImage = "btn_spin_nor.png";
    conf.fsImage = "btn_spin_free.png";
    conf.fsFont = "fnt-fs.fnt";
    conf.fromFrame = false;
    conf.hasStop = true;
    return conf;
}

bool MachineCatalogue::presentation(int machine, korvel::engine* engine, korvel::wwMachineConf* conf,
                                    std::string* sheet) {
    // On failure conf and sheet keep their old contents; both are written only once the rules are
    // accepted.
    const Machine* row = find(machine);
    if (!row || !configureEngine(machine, 1, engine)) return false;
    *conf = record(machine, *engine);
    *sheet = row->dressing.spriteSheet;
    return true;
}
