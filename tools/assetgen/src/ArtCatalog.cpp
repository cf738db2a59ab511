/*
 * Lists the pictures to generate, each with its size, look and place, along with the sheets and
 * packages they go into. buildCatalog passes one CatalogBuilder through the add functions, which
 * append to it in turn, and then moves the list out; artCatalog keeps that list for the rest of
 * the run. A place is a file of its own, a frame in a sheet, or both, and may name a package.
 * Sheets and packages are tied to the pictures by plain strings, so a name used in a place has to
 * be spelled the same in sheetCatalog and packageCatalog. Whatever exists once per game machine is
 * made in loops over the range in korvel::machine_rules.
 */
#include <iterator>
#include <string>
#include <vector>

#include "Catalog.h"
#include "korvel/machine_rules.h"

namespace assetgen {
namespace {

// Colours of the pack.
constexpr std::uint32_t kGold = 0xF5C542, kOrange = 0xF08A24, kRed = 0xD93434, kGreen = 0x3DBE4A,
                        kBlue = 0x2F7FE0, kPurple = 0x8A4FD8, kPink = 0xE0509A, kTeal = 0x2BB5B0,
                        kGrey = 0x8A8F98, kDark = 0x1E2433, kNavy = 0x243B6B, kBrown = 0x8B5A2B,
                        kCyan = 0x48C8F0, kWhite = 0xF4F4F4, kBlack = 0x202020, kWine = 0x6B1F3A;

// Where a picture ends up. An empty sheet means it is not a frame in any sheet, and an empty
// package means it belongs to none of those in packageCatalog.
struct Place {
    bool file;
    std::string sheet;
    std::string package;
};

Place fileOnly(const std::string& package = "") {
    return {true, "", package};
}
// The picture exists only inside the sheet, so another picture may have the same name as a file;
// img_coins_bg.png does.
Place frameOnly(const std::string& sheet, const std::string& package = "") {
    return {false, sheet, package};
}
// The same picture goes out twice, on its own and in the sheet, under one name.
Place fileAndFrame(const std::string& sheet, const std::string& package = "") {
    return {true, sheet, package};
}

// Machine 3 gives "qdg-3-sd", while machines 1 and 2 give an empty name and so need no package. A
// further machine would get a name here at once, but its sheet and package must also be entered in
// the two lists at the end.
std::string machinePackage(int machine) {
    return machine >= 3 ? "qdg-" + std::to_string(machine) + "-sd" : "";
}
// Shared by the pictures, sheets and package list of the second world, so that the three cannot
// drift apart.
constexpr const char* kWorld2Package = "qdl-2-sd";

// Each game machine's colours and name, machine 1 first: a machine added to the engine's rules needs
// its look here before the pack builds.
struct MachineLook {
    std::uint32_t color;
    std::uint32_t accent;
    const char* name;
};
constexpr MachineLook kMachineLooks[] = {
    {0xC0392B, 0xF5C542, "RUBY RICHES"}, {0x1E9E5A, 0xB8F06A, "JADE PUZZLE"},
    {0x1F6FBF, 0x9EE6FF, "OCEAN PEARL"}, {0x7D3CC8, 0xF0A0E8, "VIOLET NIGHT"},
    {0xE07B1F, 0xFFE08A, "DESERT GOLD"}, {0x2AA8C8, 0xF4F4FF, "FROST FORTUNE"}};
// The table has six rows, so the build stops as soon as last_machine is anything but 6. Comparing
// with the last number rather than a count relies on the machines being numbered from 1.
static_assert(std::size(kMachineLooks) == korvel::machine_rules::last_machine, "one look per game machine");

// The machine must lie between first_machine and last_machine, since the index is used as it
// comes: with numbering from 1, machine 3 reads row 2.
const MachineLook& machineLook(int machine) {
    return kMachineLooks[machine - korvel::machine_rules::first_machine];
}
std::uint32_t machineColor(int machine) {
    return machineLook(machine).color;
}
std::uint32_t machineAccent(int machine) {
    return machineLook(machine).accent;
}
const char* machineName(int machine) {
    return machineLook(machine).name;
}

// Collects the pictures in the order of the calls. The shorthands for buttons, labels and tables
// fix the style and the second colour and leave the last number of the look at its default; a
// picture that needs other values goes through add directly.
class CatalogBuilder {
  public:
    void add(const std::string& name, float w, float h, Look look, const Place& place) {
        // The values are matched to the fields of Art by position, so a change in the order of
        // those fields has to be followed here.
        _arts.push_back({name, w, h, std::move(look), place.file, place.sheet, place.package});
    }
    void button(const std::string& name, float w, float h, std::uint32_t color, const std::string& caption,
                const Place& place) {
        add(name, w, h, {Style::Button, color, kWhite, caption}, place);
    }
    void label(const std::string& name, float w, float h, std::uint32_t color, const std::string& text,
               const Place& place) {
        add(name, w, h, {Style::Label, color, kDark, text}, place);
    }
    // Tables take their whole content as one text, with a line break between rows and "|" between
    // columns.
    void table(const std::string& name, float w, float h, std::uint32_t color, const std::string& text,
               const Place& place) {
        add(name, w, h, {Style::Table, color, kWhite, text}, place);
    }
    // Moves the list out instead of copying it, so it is to be called once, after the last picture
    // has been added.
    std::vector<Art> take() { return std::move(_arts); }

  private:
    std::vector<Art> _arts;
};

// The machines whose game scene labels a winning wild (the game's machine catalogue says the same).
constexpr int kLastMachineWithWildLabel = 4;

// Reel symbols of one machine: "s<machine>-<code>.png" in "<machine>.plist", one cell (270 x 262.5)
// high, two cells for the machine's tall symbols.
void addSymbols(CatalogBuilder& b, int machine) {
    using rules = korvel::machine_rules;
    // The limit is the code of the last symbol the machine has: the puzzle machine goes on to the
    // puzzle piece, the others stop at the bonus.
    const int codes = machine == rules::puzzle_machine ? rules::puzzle_code : rules::bonus_code;
    const std::string sheet = std::to_string(machine);
    for (int code = 1; code <= codes; ++code) {
        // Tall symbols are 525 high, twice the 262.5 of a cell: codes 8 and 9 on machine 5, and
        // code 2 on machine 6.
        const bool tall = (machine == 5 && (code == 8 || code == 9)) || (machine == 6 && code == 2);
        std::string text;
        // Codes 1 to 9 show their own number, which is also how the pay tables refer to them. The
        // text stays empty for a code that none of these lines covers.
        if (code <= 9) text = std::to_string(code);
        // Machines 1 to 4 write "WILD" on a winning wild themselves (their wild font): painted in too, a
        // winning wild would read twice.
        if (code == 10) text = machine <= kLastMachineWithWildLabel ? "" : "WILD";
        if (code == 11) text = "XP";
        if (code == 12) text = "SCATTER";
        if (code == 13) text = "BONUS";
        if (code == 14) text = "PUZZLE";
        // The last number joins machine and code, such as 214 for code 14 on machine 2, so it
        // differs between all symbols as long as codes stay below 100. The sheet carries the
        // machine's number as its name, which gives "s2-14.png" in sheet "2".
        b.add("s" + sheet + "-" + std::to_string(code) + ".png", 270, tall ? 525 : 262.5,
              {Style::Symbol, machineColor(machine), machineAccent(machine), text, machine * 100 + code},
              frameOnly(sheet, machinePackage(machine)));
    }
}

void addGameScene(CatalogBuilder& b) {
    // The range includes last_machine, so a machine added to the rules gets its symbols without a
    // change here.
    for (int machine = korvel::machine_rules::first_machine; machine <= korvel::machine_rules::last_machine;
         ++machine)
        addSymbols(b, machine);
    b.add("img_bg.jpg", 1920, 1280, {Style::Background, 0x3A1450, 0x0E0A24, "", 1}, fileOnly());
    b.add("slots1_bg.png", 1440, 1120, {Style::Panel, 0x5A2A0E, kGold, "", 1}, fileOnly());
    // This background and the next belong to machine 3 alone and go into the package that
    // machinePackage gives for it; the name is written out here and has to match.
    b.add("game3_bg.png", 1920, 1280, {Style::Background, 0x0B4D7A, 0x041A33, "", 3}, fileOnly("qdg-3-sd"));
    b.add("slots3_bg.png", 1440, 1120, {Style::Panel, 0x0E3A5A, kCyan, "", 1}, fileOnly("qdg-3-sd"));
    // A corner ornament on the frame: small enough to leave the top cells readable.
    b.add("slots1_bg_flower.png", 48, 48, {Style::Flower, kPink, kGold, ""}, fileAndFrame("panel2"));
    b.add("panel2_bg.png", 1920, 140, {Style::Panel, 0x2B1A3D, kGold, ""}, fileAndFrame("panel2"));
    b.add("img_bet_bg.png", 300, 116, {Style::Panel, kDark, kGreen, "BET", 2}, fileAndFrame("panel2"));
    b.add("img_win_bg.png", 360, 116, {Style::Panel, kDark, kGold, "WIN", 2}, fileAndFrame("panel2"));
    // The spin controls sit 134 points from the right edge at 3:2: ring, button and plate stay inside.
    b.add("spin_down.png", 236, 236, {Style::Ring, 0x4A3A10, kGold, "", 1}, fileAndFrame("panel2"));
    b.add("spin_up.png", 240, 80, {Style::Panel, 0x4A3A10, kGold, "", 3}, fileAndFrame("panel2"));
    b.button("btn_inc_bet.png", 100, 90, kGreen, "+", fileAndFrame("panel2"));
    b.button("btn_dec_bet.png", 100, 90, kRed, "\xE2\x88\x92", fileAndFrame("panel2"));
    b.button("btn_double.png", 200, 90, kPurple, "DOUBLE", fileAndFrame("panel2"));
    // Makes X2.png, X3.png, X5.png and X10.png, the same factors as the four boost buttons below.
    // A new factor needs a picture in both places.
    for (int m : {2, 3, 5, 10}) {
        b.add("X" + std::to_string(m) + ".png", 110, 80,
              {Style::Ribbon, kOrange, kGold, "x" + std::to_string(m)}, fileAndFrame("panel2"));
    }
    b.add("bootst_bg.png", 443, 640, {Style::Panel, kNavy, kGold, ""}, fileAndFrame("panel2"));
    b.add("exp.png", 48, 48, {Style::Star, kGreen, kWhite, "XP"}, fileAndFrame("circles"));
    b.add("coin-s.png", 48, 48, {Style::Coin, kGold, kOrange, "$"}, fileAndFrame("circles"));
    // The three spin buttons share one size, so one can take another's place without moving
    // anything around it.
    b.add("btn_spin_nor.png", 200, 200, {Style::RoundButton, kGreen, kWhite, "SPIN"}, fileOnly());
    b.add("btn_spin_auto.png", 200, 200, {Style::RoundButton, kBlue, kWhite, "AUTO"}, fileOnly());
    b.add("btn_spin_free.png", 200, 200, {Style::RoundButton, kPurple, kWhite, "FREE", 1}, fileOnly());
    b.button("btn_buyboost.png", 380, 100, kGreen, "BUY GEMS", fileOnly());
    b.button("btn_boost10.png", 380, 100, kRed, "x10 BOOST", fileOnly());
    b.button("btn_boost5.png", 380, 100, kOrange, "x5 BOOST", fileOnly());
    b.button("btn_boost3.png", 380, 100, kBlue, "x3 BOOST", fileOnly());
    b.button("btn_boost2.png", 380, 100, kTeal, "x2 BOOST", fileOnly());
    b.button("btn_cancelboost.png", 380, 100, kGrey, "CANCEL", fileOnly());
    for (int n = 1; n <= 8; ++n) {
        // Each picture is one reel wide and 1050 high, which is four cells of 262.5. Pictures 1 to
        // 4 go into the first sheet and 5 to 8 into the second, so a longer series needs this
        // split changed.
        b.add("speedeffect" + std::to_string(n) + ".png", 270, 1050, {Style::Streak, kCyan, kWhite, "", n},
              frameOnly(n <= 4 ? "speedeffect1" : "speedeffect2"));
    }
}

void addTitleAndLevel(CatalogBuilder& b) {
    b.add("img_title_bg.png", 1920, 80, {Style::Panel, 0x2A1446, kGold, "", 4}, fileOnly());
    b.add("img_title.png", 460, 110, {Style::Ribbon, kRed, kGold, "BRIMVALE"}, fileAndFrame("title1"));
    b.button("btn_opt.png", 90, 70, kGrey, "OPT", frameOnly("title1"));
    // The store adds a file with this same name, and likewise for img_gems_bg.png. They do not
    // collide because these two are frames only and the store's are files only; giving either pair
    // both places would put two pictures under one name.
    b.add("img_coins_bg.png", 380, 64, {Style::Bar, kDark, kGold, "", 2}, frameOnly("title1"));
    b.add("img_gems_bg.png", 300, 64, {Style::Bar, kDark, kPink, "", 3}, frameOnly("title1"));
    b.button("btn_buy.png", 110, 60, kGreen, "BUY", frameOnly("title1"));
    b.button("btn_home.png", 120, 70, kBlue, "HOME", frameOnly("title1"));
    b.button("btn_boost.png", 150, 64, kOrange, "BOOST", frameOnly("title1"));
    b.button("btn_playtable.png", 120, 64, kTeal, "PAYS", frameOnly("title1"));
    b.add("btn_king.png", 80, 70, {Style::Crown, kGold, kRed, ""}, frameOnly("title1"));
    // The level badge: its ring is centred 153 below the badge's top.
    b.add("level_bg.png", 250, 290, {Style::Panel, kNavy, kGold, "LEVEL", 5}, fileOnly());
    // The two rings and the badge have different sizes: this one is 210 across, while the next is
    // 250, the full width of the badge.
    b.add("level_prg_bar.png", 210, 210, {Style::Ring, kGreen, 0xA8F07A, "", 2}, fileOnly());
    b.add("level_reel.png", 250, 250, {Style::Ring, kGold, kOrange, "", 3}, fileOnly());
}

void addWarRoad(CatalogBuilder& b) {
    // The frame is 14 wider and 67 higher than the roads, so a centred road leaves a rim of 7 at
    // the sides and 33.5 at the top and bottom.
    b.add("war_bg.png", 260, 1095, {Style::Frame, kBrown, kGold, ""}, fileAndFrame("war"));
    for (int road = 1; road <= 3; ++road) {
        b.add("war_road" + std::to_string(road) + ".png", 246, 1028,
              {Style::Road, 0x4F7A2A, 0xC9A46A, "", road}, fileAndFrame("war"));
    }
    // Entry 0 is only a filler, so that ids from 1 can be used as the index: id 1 is red and id 6
    // pink. Raising the loop's limit needs a further colour here.
    static const std::uint32_t kinds[] = {0, kRed, kPurple, kGreen, kOrange, kBlue, kPink};
    for (int id = 1; id <= 6; ++id) {
        b.add("war_evil" + std::to_string(id) + ".png", 100, 100, {Style::Monster, kinds[id], kWhite, "", id},
              frameOnly("war"));
    }
    // The bar is 4 smaller than its background in both directions, which leaves a rim of 2 around
    // it when centred.
    b.add("boold_bg.png", 84, 16, {Style::Bar, kBlack, kGrey, "", 0}, fileAndFrame("war"));
    b.add("boold_bar.png", 80, 12, {Style::Bar, kRed, 0xFF8080, "", 1}, fileAndFrame("war"));
    b.add("kill_effect.png", 140, 140, {Style::Sparkle, kOrange, kWhite, "", 5}, fileAndFrame("war"));
    b.add("war_mover.png", 80, 80, {Style::Dot, kBlue, kWhite, "", 2}, frameOnly("war"));
    b.add("war_mover_bg.png", 44, 44, {Style::Glow, kCyan, kWhite, ""}, fileAndFrame("war"));
}

void addLobby(CatalogBuilder& b) {
    // At 2016 the panel is wider than the 1920 of the full-screen backgrounds, so it still reaches
    // both edges when centred.
    b.add("lobby_panel.png", 2016, 352, {Style::Panel, 0x2B1A3D, kGold, "", 6}, fileAndFrame("panel1"));
    b.button("btn_leaderboard.png", 150, 120, kGold, "TOP", frameOnly("panel1"));
    b.add("btn_install_apps.png", 100, 80, {Style::Button, kTeal, kWhite, "APPS", 1}, frameOnly("panel1"));
    b.button("btn_facebook.png", 150, 120, 0x3B5998, "INVITE", frameOnly("panel1"));
    b.button("btn_speedup.png", 170, 80, kOrange, "SPEED UP", frameOnly("panel1"));
    // Has the size and caption of the active button and differs in colour alone, so switching
    // between them does not shift the layout. The two lobby spin buttons work the same way.
    b.button("btn_speedup_dis.png", 170, 80, kGrey, "SPEED UP", frameOnly("panel1"));
    // The two tips take turns over the middle of the video button: it carries no caption of its own.
    b.button("btn_video.png", 160, 130, kRed, "", frameOnly("panel1"));
    b.button("btn_paytable_lobby.png", 160, 75, kTeal, "PAYS", frameOnly("panel1"));
    b.button("btn_spin_lobby.png", 160, 75, kGreen, "SPIN", frameOnly("panel1"));
    b.button("btn_spin_lobby_dis.png", 160, 75, kGrey, "SPIN", frameOnly("panel1"));
    b.add("install_tips.png", 34, 34, {Style::RoundButton, kRed, kWhite, "!"}, frameOnly("panel1"));
    b.label("video_tips1.png", 130, 44, kGold, "FREE", frameOnly("panel1"));
    b.label("video_tips2.png", 130, 44, kWhite, "VIDEO", frameOnly("panel1"));
    b.add("timer_bar.png", 300, 36, {Style::Bar, kGreen, 0xA8F07A, "", 1}, frameOnly("panel1"));
    b.add("img_chestbox_lobby.png", 150, 130, {Style::Chest, kBrown, kGold, "", 0}, frameOnly("panel1"));
    b.add("img_chestbox_light.png", 240, 240, {Style::Rays, kGold, kWhite, ""}, fileAndFrame("panel1"));
    // The closed and opened chests have equal sizes and colours; the last number, 0 or 1, is what
    // separates the two looks.
    b.add("cg_chestbox_closed.png", 360, 300, {Style::Chest, kBrown, kGold, "", 0}, fileAndFrame("panel1"));
    b.add("cg_chestbox_opened.png", 360, 300, {Style::Chest, kBrown, kGold, "", 1}, fileAndFrame("panel1"));
    b.add("coin.png", 80, 80, {Style::Coin, kGold, kOrange, "$"}, fileAndFrame("panel1"));
    b.add("gem.png", 80, 80, {Style::Gem, kPink, kWhite, ""}, fileAndFrame("panel1"));
    // The digits are named "0.png" to "9.png" and sit in sheet "0". That name stays clear of the
    // symbol sheets, which are named after machines and start at 1.
    for (int d = 0; d <= 9; ++d) {
        b.add(std::to_string(d) + ".png", 80, 100, {Style::Digit, kWhite, kRed, std::to_string(d), d},
              frameOnly("0"));
    }
    // The sheet name is spelled this way in sheetCatalog too. Correcting it in one place only
    // would leave these frames without their sheet.
    b.add("specialsale_bar.png", 320, 64, {Style::Bar, kWine, kGold, "", 4}, frameOnly("speicalsale"));
    b.label("speicalsale_title.png", 300, 60, kGold, "SPECIAL SALE", fileAndFrame("speicalsale"));
    // On the bar's left end, clear of the countdown's first digit (fnt-timer sets how wide it is).
    // As tall as the bar, so that it stays below the "SPECIAL SALE" title over the bar.
    b.add("gitfbox.png", 64, 64, {Style::Gift, kRed, kGold, ""}, fileAndFrame("speicalsale"));
    // The frames of a series differ only in the number in their name and in the last number of the
    // look, which both run from 1. The loading spinner below follows the same pattern with 13
    // frames.
    for (int n = 1; n <= 10; ++n) {
        b.add("gbeffect_" + std::to_string(n) + ".png", 100, 100, {Style::Sparkle, kGold, kWhite, "", n},
              frameOnly("speicalsale"));
    }
    b.add("sel2_mask.png", 220, 220, {Style::Glow, kGold, kWhite, ""}, frameOnly("sel2_mask"));
    for (int n = 1; n <= 13; ++n) {
        b.add("loading" + std::to_string(n) + ".png", 170, 170, {Style::Spinner, kGold, kOrange, "", n},
              frameOnly("loadingeffect"));
    }
    b.add("img_loading_bg.png", 1920, 1280, {Style::Background, 0x301060, 0x000000, "LOADING", 9},
          fileOnly());
}

void addWorlds(CatalogBuilder& b) {
    b.add("sel_name.png", 520, 80, {Style::Panel, kNavy, kGold, "", 2}, frameOnly("sel"));
    for (int id = korvel::machine_rules::first_machine; id <= korvel::machine_rules::last_machine; ++id) {
        // The machine's two colours are swapped against the card below: the name is drawn in the
        // accent colour and the card in the main one, so the name stands out where it lies on the
        // card.
        b.add("sel_lbl" + std::to_string(id) + ".png", 440, 60,
              {Style::Label, machineAccent(id), machineColor(id), machineName(id)}, frameOnly("sel"));
        // The card's name is a picture of its own on top of the card (sel_lbl), not painted in.
        b.add("selbg1_" + std::to_string(id) + ".png", 640, 712,
              {Style::Panel, machineColor(id), machineAccent(id), "", 7 * 100 + id}, fileOnly());
    }
    b.add("sel_btn_bg.png", 380, 150, {Style::Panel, kDark, kGold, "", 2}, frameOnly("sel"));
    b.add("sel_mask.png", 420, 170, {Style::Glow, kWhite, kCyan, ""}, frameOnly("sel"));
    b.add("sel_wing.png", 130, 210, {Style::Wing, kGold, kOrange, ""}, frameOnly("sel"));
    // Has no caption, as the word "PLAY" is a label picture of its own on the next line.
    b.button("sel_btn_canplay.png", 300, 120, kOrange, "", frameOnly("sel"));
    b.label("sel_btn_play.png", 200, 80, kWhite, "PLAY", frameOnly("sel"));
    b.add("sel_lock.png", 64, 72, {Style::Lock, kGold, kGrey, ""}, frameOnly("sel"));
    b.add("img_gift.png", 170, 170, {Style::Gift, kPurple, kGold, "25"}, fileAndFrame("sel"));
    // The caption names the world the arrow leads to. Its counterpart, img_arrow21.png, is in the
    // second world's package and has 1 instead of 0 as its last number.
    b.add("img_arrow12.png", 180, 130, {Style::Arrow, kGreen, kWhite, "WORLD 2", 0}, fileAndFrame("sel"));
    for (int n = 1; n <= 10; ++n) {
        b.add("sel_splash" + std::to_string(n) + ".png", 320, 130, {Style::Splash, kWhite, kGold, "", n},
              frameOnly("sel_splash"));
    }
    b.add("level_tips0.png", 40, 40, {Style::Dot, kGrey, kWhite, "", 0}, frameOnly("level_tips"));
    b.add("level_tips1.png", 40, 40, {Style::Dot, kGold, kWhite, "", 1}, frameOnly("level_tips"));
    b.add("level_tips_here.png", 130, 110, {Style::Arrow, kRed, kWhite, "YOU", 2}, frameOnly("level_tips"));
    // The last numbers are 11 to 14 for the first world and 21 to 24 for the second, so the eight
    // backgrounds stay distinct. Only the second world's pieces go into a package.
    for (int i = 1; i <= 4; ++i) {
        b.add("lobby1_" + std::to_string(i) + ".jpg", 1250, 1280,
              {Style::Background, 0x5EB6F0, 0x2E7D32, "", 10 + i}, fileOnly());
        b.add("lobby2_" + std::to_string(i) + ".jpg", 850, 1280,
              {Style::Background, 0x2A1A5E, 0x5A2A1A, "", 20 + i}, fileOnly(kWorld2Package));
    }
    // Both arrays start with a filler, because the ids begin at 1 and are used as the index
    // directly. They must keep the same length, and the loop's limit of 4 has to follow when an
    // entry is added.
    static const char* world2Names[] = {"", "STAR FORGE", "MOON HARBOR", "SUN TEMPLE", "STORM KEEP"};
    static const std::uint32_t world2Colors[] = {0, kOrange, kBlue, kGold, kPurple};
    for (int id = 1; id <= 4; ++id) {
        // The name is painted into the card here and also made as a separate label below; both
        // read it from the same array, so they cannot differ.
        b.add("selbg2_" + std::to_string(id) + ".png", 600, 500,
              {Style::Panel, world2Colors[id], kWhite, world2Names[id], 800 + id}, fileOnly(kWorld2Package));
        b.label("sel2_name" + std::to_string(id) + ".png", 420, 64, kWhite, world2Names[id],
                frameOnly("sel2_pannels", kWorld2Package));
    }
    b.add("sel2_floor.png", 620, 90, {Style::Panel, kBrown, kGold, "", 2},
          frameOnly("sel2_pannels", kWorld2Package));
    b.add("sel2_upper.png", 620, 210, {Style::Panel, kNavy, kCyan, "", 3},
          frameOnly("sel2_pannels", kWorld2Package));
    b.add("img_arrow21.png", 180, 130, {Style::Arrow, kGreen, kWhite, "WORLD 1", 1},
          fileAndFrame("sel2_pannels", kWorld2Package));
    b.button("sel2_btn_soon.png", 320, 96, kGrey, "COMING SOON",
             frameOnly("sel2_btn_effects", kWorld2Package));
    b.add("sel2_btn_glow.png", 340, 120, {Style::Glow, kCyan, kWhite, ""},
          frameOnly("sel2_btn_effects", kWorld2Package));
}

void addStoreAndSale(CatalogBuilder& b) {
    // Panels sized for the lowest piece laid out on them: the options' UUID line, 462.5 below the
    // large panel's centre, and the unlock offer's button, 254 below the small one's.
    b.add("img_dialog_bg.png", 1320, 1040, {Style::Panel, kNavy, kGold, ""}, fileOnly());
    // Half the height is 350. The unlock button is 80 high and centred 254 below the middle, so it
    // ends at 294 and leaves 56 to the panel's edge.
    b.add("img_dialog_bg_small.png", 1100, 700, {Style::Panel, kNavy, kGold, ""}, fileOnly());
    b.add("img_store_title.png", 520, 110, {Style::Ribbon, kRed, kGold, "STORE"}, fileOnly());
    b.add("btn_close.png", 110, 110, {Style::RoundButton, kRed, kWhite, "X"}, fileOnly());
    b.button("btn_tab_coins.png", 340, 90, kGold, "COINS", fileOnly());
    b.button("btn_tab_gems.png", 340, 90, kPink, "GEMS", fileOnly());
    // The right column is left blank for the price the store's host gives each row.
    const std::string priceColumn = "|        ";
    // Six rows, each with an amount and a blank column. The amounts are part of the picture, so a
    // change to what the store sells has to be repeated in this text; the prices are not.
    b.table("img_coins_bg.png", 1200, 520, kGold,
            "4,000,000 COINS" + priceColumn + "\n1,250,000 COINS" + priceColumn + "\n450,000 COINS" +
                priceColumn + "\n140,000 COINS" + priceColumn + "\n60,000 COINS" + priceColumn +
                "\n33,000 COINS" + priceColumn,
            fileOnly());
    // Uses the same blank column as the coins, so the space left for prices is written alike in
    // both tables.
    b.table("img_gems_bg.png", 1200, 520, kPink,
            "1,500 GEMS" + priceColumn + "\n700 GEMS" + priceColumn + "\n325 GEMS" + priceColumn +
                "\n110 GEMS" + priceColumn + "\n55 GEMS" + priceColumn + "\n20 GEMS" + priceColumn,
            fileOnly());
    b.add("img_coins_selection.png", 100, 74, {Style::Arrow, kGold, kWhite, "", 0}, fileOnly());
    b.button("btn_buynow.png", 320, 100, kGreen, "BUY NOW", fileOnly());
    b.table("img_speicalsale_context.png", 1000, 420, kGold, "ONE-TIME OFFER\n100,000 COINS\nBEST VALUE!",
            fileOnly());
    b.add("img_speicalsale_titlebg.png", 820, 150, {Style::Ribbon, kWine, kGold, ""}, fileOnly());
    b.label("img_speicalsale_title.png", 620, 100, kGold, "SPECIAL SALE", fileOnly());
    b.add("img_speicalsale_timerbg.png", 420, 80, {Style::Panel, kDark, kGold, "", 2}, fileOnly());
    b.label("img_speedup_title.png", 620, 100, kOrange, "SPEED UP", fileOnly());
    // The price of 2 gems stands in this text and again in the caption of btn_try_again.png, so
    // the two have to be changed together.
    b.table("img_speedup_content.png", 900, 260, kWhite, "Spin the lucky machine now\nfor just 2 gems!",
            fileOnly());
    b.button("btn_next_time.png", 320, 100, kGrey, "NEXT TIME", fileOnly());
    b.button("btn_try_again.png", 320, 100, kGreen, "USE 2 GEMS", fileOnly());
}

// The spin history, its entries in the pay table and the options, and the play-time reminder.
void addHistoryDialogs(CatalogBuilder& b) {
    b.label("img_history_title.png", 560, 100, kGold, "HISTORY", fileOnly());
    b.button("btn_history.png", 220, 80, kTeal, "HISTORY", fileOnly());
    b.add("img_history_row.png", 1160, 72, {Style::Panel, kDark, kNavy, ""}, fileOnly());
    b.button("btn_history_spins.png", 340, 76, kBlue, "LAST SPINS", fileOnly());
    b.button("btn_history_money.png", 340, 76, kBlue, "OTHER MONEY", fileOnly());
    // One button for each setting of the reminder, all of one size so that they can replace each
    // other: grey for off, green for the two intervals.
    b.button("btn_reminder_off.png", 260, 80, kGrey, "REMINDER OFF", fileOnly());
    b.button("btn_reminder_30.png", 260, 80, kGreen, "EVERY 30 MIN", fileOnly());
    b.button("btn_reminder_60.png", 260, 80, kGreen, "EVERY 60 MIN", fileOnly());
    b.label("img_reminder_title.png", 700, 100, kOrange, "TIME FOR A BREAK?", fileOnly());
    b.button("btn_keep_playing.png", 320, 100, kGreen, "KEEP PLAYING", fileOnly());
    b.button("btn_back_lobby.png", 320, 100, kBlue, "TO THE LOBBY", fileOnly());
}

void addInformationDialogs(CatalogBuilder& b) {
    b.label("img_paytable_title.png", 560, 100, kGold, "PAYTABLE", fileOnly());
    for (int m = korvel::machine_rules::first_machine; m <= korvel::machine_rules::last_machine; ++m) {
        const std::string id = std::to_string(m);
        // Machine 3 has a pay table of its own with higher values, such as 150x instead of 100x
        // for five of the symbols 1 to 3. The other machines share one text.
        const bool third = m == 3;
        // The first column lists symbols by the numbers painted on them. The pays are written out
        // by hand, so nothing here follows a change in the game's own values. Text pieces next to
        // each other are joined, which is how "8 " and "9" become one entry.
        b.add("img_pt1_" + id + ".png", 1160, 620,
              {Style::Table, machineColor(m), machineAccent(m),
               std::string("SYMBOL|3 IN A ROW|4 IN A ROW|5 IN A ROW\n") +
                   (third ? "1 2 3|10x|30x|150x\n4 5 6|20x|50x|200x\n7|20x|60x|200x\n8 "
                            "9|30x|60x|200x\nWILD|-|-|200x"
                          : "1 2 3|5x|25x|100x\n4 5 6|10x|40x|150x\n7|15x|50x|150x\n8 "
                            "9|15x|50x|150x\nWILD|-|-|150x"),
               m * 100},
              fileOnly(machinePackage(m)));
        // The extra row is for machine 2, given as a plain number, whereas addSymbols takes the
        // puzzle machine from the rules; the two have to agree. The seven pieces match the seven
        // pictures made in addResultsAndGames.
        b.add("img_pt2_" + id + ".png", 1160, 620,
              {Style::Table, machineColor(m), machineAccent(m),
               std::string(
                   "WILD|substitutes on lines\nXP|1 or 2 anywhere: experience\nSCATTER|3+ anywhere: 10 free "
                   "spins\nBONUS|3+ anywhere: pick-a-box bonus") +
                   (m == 2 ? "\nPUZZLE|collect 7 pieces" : ""),
               m * 100},
              fileOnly(machinePackage(m)));
    }
    // The lines are the same for all machines, so there is one picture and it belongs to no
    // package.
    b.add("img_pt3.png", 1160, 620, {Style::Paylines, kGold, kNavy, "50 PAYLINES"}, fileOnly());
    b.button("btn_paytable_pre.png", 220, 90, kBlue, "PREV", fileOnly());
    b.button("btn_paytable_next.png", 220, 90, kBlue, "NEXT", fileOnly());
    b.button("btn_paytable_back.png", 220, 90, kGrey, "BACK", fileOnly());
    // By the printed range, three equal numbers pay 11,000 coins times the number: 3 3 3 gives
    // 33,000. The rows for 7 and 5 fit that as well and stand apart for their gems, 50 and 30
    // instead of 20.
    b.table("img_sbpaytable_content.png", 1160, 720, kGold,
            "REELS|COINS|GEMS\n0 0 0|50,000|40\n7 7 7|77,000|50\n5 5 5|55,000|30\n1 1 1 ... 9 9 9|11,000 ... "
            "99,000|20\n"
            "any other|10 x number|0",
            fileOnly());
    b.label("img_option_title.png", 560, 100, kGold, "OPTIONS", fileOnly());
    b.table("img_option_content.png", 600, 686, kWhite,
            "NOTIFICATIONS\nMUSIC\nSOUND\nRATE THE GAME\nCONTACT US", fileOnly());
    b.button("btn_option_rate.png", 300, 100, kOrange, "RATE US", fileOnly());
    b.button("btn_option_email.png", 300, 100, kBlue, "EMAIL", fileOnly());
    // Both states have the same size. The last number is left at its default for on and set to 1
    // for off.
    b.add("toggle_on.png", 170, 76, {Style::Toggle, kGreen, kWhite, "ON"}, fileOnly());
    b.add("toggle_off.png", 170, 76, {Style::Toggle, kGrey, kWhite, "OFF", 1}, fileOnly());
    b.label("img_rate_title.png", 560, 100, kGold, "RATE US", fileOnly());
    b.table("img_rate_content.png", 900, 300, kWhite, "Enjoying Brimvale?\nPlease give us five stars!",
            fileOnly());
    b.button("btn_rate.png", 320, 100, kGreen, "RATE", fileOnly());
    b.button("btn_nothanks.png", 320, 100, kGrey, "NO THANKS", fileOnly());
    b.label("img_gamequit_title.png", 560, 100, kRed, "QUIT", fileOnly());
    b.table("img_gamequit_content.png", 900, 300, kWhite,
            "Leave this machine?\nCollected puzzle pieces are lost.", fileOnly());
    // Asks about leaving the whole game, while the picture above asks about leaving a machine and
    // warns about lost puzzle pieces.
    b.table("img_gamequit_content2.png", 900, 300, kWhite, "Do you really want\nto quit the game?",
            fileOnly());
    b.button("btn_cancel.png", 300, 100, kGrey, "CANCEL", fileOnly());
    b.button("btn_quit.png", 300, 100, kRed, "QUIT", fileOnly());
    b.label("img_connection_title.png", 700, 100, kOrange, "CONNECTION ERROR", fileOnly());
    b.table("img_connection_content.png", 900, 300, kWhite,
            "The download failed.\nCheck your network and retry.", fileOnly());
    b.button("btn_connection_ok.png", 300, 100, kGreen, "OK", fileOnly());
    // Title and button fit the 32 and 42 units the offer leaves them above and below its context.
    b.label("img_unlockworld_title.png", 560, 60, kGold, "UNLOCK", fileOnly());
    // The dialog writes the level and the price at x 358.5 and 556.5, 290 below the top: the column
    // widths (set by the padded captions against the 23 letters of the first line) centre the
    // captions right above them.
    b.table("img_unlockworld_context.png", 800, 380, kWhite,
            "UNLOCK THIS MACHINE NOW\nREACH THE LEVEL OR PAY\n|      LEVEL       |       GEMS       |"
            "             \n\nor keep playing",
            fileOnly());
    b.button("btn_unlock.png", 320, 80, kGreen, "UNLOCK", fileOnly());
    // The history dialogs are added from here and not from buildCatalog; calling them there too
    // would list their pictures twice.
    addHistoryDialogs(b);
}

void addResultsAndGames(CatalogBuilder& b) {
    b.add("img_Congratulations_title.png", 720, 110, {Style::Ribbon, kRed, kGold, "CONGRATULATIONS"},
          fileOnly());
    b.label("img_win_des1.png", 700, 70, kWhite, "YOU WON", fileOnly());
    b.label("img_win_des2.png", 700, 70, kWhite, "ADDED TO YOUR COINS", fileOnly());
    b.add("megawin.png", 1000, 380, {Style::Ribbon, kPurple, kGold, "MEGA WIN"}, fileOnly());
    b.add("5akind.png", 1000, 380, {Style::Ribbon, kRed, kGold, "5 OF A KIND"}, fileOnly());
    b.add("10freespin.png", 1000, 380, {Style::Ribbon, kBlue, kCyan, "10 FREE SPINS"}, fileOnly());
    b.add("levelup_bg.png", 960, 720, {Style::Panel, kNavy, kGold, "LEVEL UP!", 9}, fileOnly());
    b.add("levelup_circle.png", 1100, 1100, {Style::Rays, kGold, kWhite, ""}, fileOnly());
    // The full-screen backgrounds each have a last number of their own: 1, 3, 9, 11 to 14, 21 to
    // 24, and 30 to 32 for the three games here. A new one should take a free number.
    b.add("bonus1_bg.jpg", 1920, 1280, {Style::Background, 0x7A2E0E, 0x1A0A04, "", 30}, fileOnly());
    b.add("bonus1_title.png", 900, 120, {Style::Ribbon, kOrange, kGold, "PICK 3 BOXES"}, fileOnly());
    b.add("bonus1_winbg.png", 720, 110, {Style::Panel, kDark, kGold, "TOTAL", 2}, fileOnly());
    // The box has the same size closed and open, so one can replace the other in place. The
    // numbers 2 and 3 carry on from the lobby's chests, which use 0 and 1.
    b.add("bonus1_box.png", 280, 240, {Style::Chest, kRed, kGold, "?", 2}, fileOnly());
    b.add("bonus1_box_open.png", 280, 240, {Style::Chest, kRed, kGold, "", 3}, fileOnly());
    b.add("img_doublegame_bg.jpg", 1920, 1280, {Style::Background, 0x0E5A2A, 0x042010, "", 31}, fileOnly());
    b.add("img_doubletitle.png", 900, 130, {Style::Ribbon, kRed, kGold, "DOUBLE UP"}, fileOnly());
    b.label("img_doubletimes.png", 600, 90, kGold, "RED OR BLACK?  x2", fileOnly());
    b.label("img_doubletips.png", 500, 80, kWhite, "NEXT PRIZE", fileOnly());
    b.add("img_doublewin_bg.png", 720, 120, {Style::Panel, kDark, kGold, "PRIZE", 2}, fileOnly());
    b.button("btn_takewin.png", 320, 130, kGold, "TAKE WIN", fileOnly());
    b.button("btn_tapblack.png", 360, 130, kBlack, "BLACK", fileOnly());
    b.button("btn_tapred.png", 360, 130, kRed, "RED", fileOnly());
    // The first two cards have the colours of the two buttons above, 0 for red and 1 for black;
    // the third belongs to neither.
    b.add("img_pk0.png", 300, 420, {Style::Card, kRed, kWhite, "", 0}, fileOnly());
    b.add("img_pk1.png", 300, 420, {Style::Card, kBlack, kWhite, "", 1}, fileOnly());
    b.add("img_pkx.png", 300, 420, {Style::Card, kNavy, kGold, "", 2}, fileOnly());
    b.add("cg_bg.jpg", 1920, 1280, {Style::Background, 0x1A3A6A, 0x0A1020, "", 32}, fileOnly());
    b.add("cg_title.png", 820, 120, {Style::Ribbon, kBrown, kGold, "CHEST BOX"}, fileOnly());
    b.add("cg_bar_bg.png", 120, 900, {Style::Bar, kDark, kGold, "", 5}, fileOnly());
    // Rows alternate between a number of stars and its prize, in steps of four up to 20 stars. The
    // last prize is in gems, the others are plain amounts.
    b.table("cg_bar_rules.png", 230, 500, kGold,
            "4 STARS\n50,000\n8 STARS\n100,000\n12 STARS\n300,000\n16 STARS\n1,000,000"
            "\n20 STARS\n500 GEMS",
            fileOnly());
    b.add("cg_bar.png", 70, 760, {Style::Bar, kGold, kOrange, "", 6}, fileOnly());
    b.add("cg_bar_star.png", 72, 72, {Style::Star, kGold, kOrange, ""}, fileOnly());
    b.add("cg_circle.png", 600, 600, {Style::Glow, kGold, kWhite, ""}, fileOnly());
    b.add("cg_type0.png", 200, 200, {Style::Coin, kGold, kOrange, "$"}, fileOnly());
    b.add("cg_type1.png", 200, 200, {Style::Star, kGold, kOrange, ""}, fileOnly());
    b.add("cg_type2.png", 200, 200, {Style::Gem, kPink, kWhite, ""}, fileOnly());
    b.table("img_puzzle_content.png", 900, 320, kWhite,
            "You found a puzzle piece!\nCollect all of them\nfor a big reward.", fileOnly());
    b.table("img_puzzleComplete_content.png", 900, 320, kWhite, "Puzzle complete!\nYour reward:", fileOnly());
    b.add("img_puzzle_full.png", 500, 700, {Style::Puzzle, kGreen, kGold, "", 0}, fileAndFrame("puzzles"));
    b.add("puzzle_bg.png", 220, 820, {Style::Panel, kDark, kGreen, "", 3}, fileOnly());
    // The number is painted on the piece and is also the last number of the look. With 0 for the
    // full picture and 8 for the symbol, the nine puzzle looks stay distinct.
    for (int n = 1; n <= 7; ++n) {
        b.add("puzzle" + std::to_string(n) + ".png", 150, 104,
              {Style::Puzzle, kGreen, kGold, std::to_string(n), n}, frameOnly("puzzles"));
    }
    b.add("puzzle_symbol.png", 150, 150, {Style::Puzzle, kGreen, kGold, "", 8}, fileAndFrame("puzzles"));
}

void addCrown(CatalogBuilder& b) {
    for (int n = 1; n <= 16; ++n) {
        // The rings count from 101 to 116, clear of 1 to 3, which the rings of the spin control
        // and the level badge use. Circle and lettering have 16 frames each, in separate sheets.
        b.add("kingcircle" + std::to_string(n) + ".png", 260, 260, {Style::Ring, kGold, kWhite, "", 100 + n},
              frameOnly("kingcircle"));
        b.add("kingfont" + std::to_string(n) + ".png", 300, 110, {Style::Label, kGold, kRed, "TOP PLAYER", n},
              frameOnly("kingfont"));
    }
    b.add("img_label_mask.png", 320, 60, {Style::Panel, kWine, kGold, "", 2}, fileAndFrame("kingcircle"));
    b.add("img_avatar_mask.png", 240, 240, {Style::Frame, kGold, kOrange, "", 1}, fileAndFrame("kingcircle"));
    b.add("img_avatar_default.png", 200, 200, {Style::Avatar, kGrey, kWhite, ""}, fileAndFrame("kingcircle"));
    // Low enough to leave the cards' names, which scroll under the badge, a band of their own.
    b.add("img_king_title.png", 300, 80, {Style::Crown, kGold, kRed, ""}, fileAndFrame("kingcircle"));
    // Not a screen's art: the top player's avatar the desktop host serves as a file address.
    b.add("avatar_top_player.png", 256, 256, {Style::Avatar, kTeal, kGold, ""}, fileOnly());
}

// The order of these calls is the order of the catalogue. A new group of pictures has to be called
// here, or from one of these functions, before take() empties the builder.
std::vector<Art> buildCatalog() {
    CatalogBuilder b;
    addGameScene(b);
    addTitleAndLevel(b);
    addWarRoad(b);
    addLobby(b);
    addWorlds(b);
    addStoreAndSale(b);
    addInformationDialogs(b);
    addResultsAndGames(b);
    addCrown(b);
    return b.take();
}

}  // namespace

// Builds the list on the first call and returns the same one afterwards, so references to its
// entries stay valid until the program ends.
const std::vector<Art>& artCatalog() {
    static const std::vector<Art> catalog = buildCatalog();
    return catalog;
}

// Has a row for each sheet named in a place above, with the package its frames are given. Those of
// machines 3 to 6 are written out by hand and must match what addSymbols and machinePackage
// produce, so a new machine needs its row here.
const std::vector<Sheet>& sheetCatalog() {
    static const std::vector<Sheet> sheets = {
        {"panel2", ""},
        {"circles", ""},
        {"speedeffect1", ""},
        {"speedeffect2", ""},
        {"1", ""},
        {"2", ""},
        {"3", "qdg-3-sd"},
        {"4", "qdg-4-sd"},
        {"5", "qdg-5-sd"},
        {"6", "qdg-6-sd"},
        {"loadingeffect", ""},
        {"sel2_mask", ""},
        {"speicalsale", ""},
        {"panel1", ""},
        {"0", ""},
        {"sel", ""},
        {"sel_splash", ""},
        {"level_tips", ""},
        {"sel2_pannels", kWorld2Package},
        {"sel2_btn_effects", kWorld2Package},
        {"title1", ""},
        {"puzzles", ""},
        {"war", ""},
        {"kingcircle", ""},
        {"kingfont", ""},
    };
    return sheets;
}

// Covers the packages named by the pictures and sheets: the second world's and one for each
// machine from 3 to 6. A further machine needs an entry here as well as its sheet.
const std::vector<Package>& packageCatalog() {
    static const std::vector<Package> packages = {
        {kWorld2Package, "1"}, {"qdg-3-sd", "1"}, {"qdg-4-sd", "1"}, {"qdg-5-sd", "1"}, {"qdg-6-sd", "1"},
    };
    return packages;
}

}  // namespace assetgen
