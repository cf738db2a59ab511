/*
 * Derives a machine's looks and engine setup from its number. File names are composed from that
 * number, with machine 3 and the wild font as the special cases. The engine has to be configured
 * before record is called, because record copies its rows, columns and symbols. The results are
 * plain values that the scene completes with its callbacks.
 */
#include "games/MachineCatalogue.h"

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
constexpr int kLastMachineWithWildLabel = 4;
constexpr int kOpenMachine = 3;  // the one with its own backdrop and frame

}  // namespace

// Built once and kept for the whole run, so the returned reference stays valid.
const std::vector<std::string>& MachineCatalogue::sharedSheets() {
    static const std::vector<std::string> sheets{"panel2.plist", "circles.plist", "speedeffect1.plist",
                                                 "speedeffect2.plist"};
    return sheets;
}

// Machine 2 gets "2.plist", "img_bg.jpg" and "slots1_bg.png". The number is not range-checked: 9
// would name "9.plist".
MachineCatalogue::Dressing MachineCatalogue::dressing(int machine) {
    Dressing d;
    d.spriteSheet = std::to_string(machine) + ".plist";
    d.backdrop = machine == kOpenMachine ? "game3_bg.png" : "img_bg.jpg";
    d.frame = machine == kOpenMachine ? "slots3_bg.png" : "slots1_bg.png";
    return d;
}

// engine must not be null. On false the reason is in the log and the caller should not go on to
// play the machine.
bool MachineCatalogue::configureEngine(int machine, int level, korvel::engine* engine) {
    korvel::config_status status = korvel::machine_config::configure(*engine, machine, level);
    if (!status.ok()) stage::log("machine %d: rules refused: %s", machine, status.message().c_str());
    return status.ok();
}

korvel::wwMachineConf MachineCatalogue::record(int machine, const korvel::engine& engine) {
    korvel::wwMachineConf conf;
    // The layout constant is measured down from the top, so it is subtracted from the design
    // height to get a y that counts up from the bottom.
    conf.position = {kReelsLeft, kFIXED_HEIGHT - kReelsBottomFromTop};
    conf.reel_size = {kReelWidth, kReelHeight};
    conf.spacing = kReelSpacing;
    conf.rows = engine.spinner.rows;
    conf.cols = engine.spinner.cols;
    conf.debug = false;
    conf.offset = {Util::offsetX(), Util::offsetY()};
    // Machines 1 to 4 name the wild font; 5 is the first that does not.
    conf.wild_font = machine <= kLastMachineWithWildLabel ? "fnt-wild.fnt" : "";
    conf.anticipation_codes = {korvel::machine_rules::scatter_code, korvel::machine_rules::bonus_code};
    conf.stop_sound = "sfx/stop1";
    conf.special_stop_sound = "sfx/stop_sp";
    conf.speed_sound = "sfx/stop_speed";
    // Frames follow the engine's symbol list, so a symbol added to the rules needs its picture in
    // the machine's sheet.
    for (const korvel::symbol& s : engine.spinner.all_symbols)
        conf.symbol_frames[s.code] = symbolFrame(machine, s.code);
    return conf;
}

// Machine 2 with code 14 gives "s2-14.png".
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
