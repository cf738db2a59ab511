/*
 * Builds small scripted scenes of the side games, each by a function that creates a game or
 * dialog, adds it to a parent and returns it. Some of them go on playing after they return,
 * through calls delayed with later(). One map ties the names to these functions; the gallery
 * registration, the list of names and the lookup by name all read it, so a new entry there reaches
 * all three.
 */
#include "games/side/SideGameSamples.h"

#include <functional>
#include <map>

#include "data/UserDefaultSQL.h"
#include "dialogs/DialogGallery.h"
#include "games/bonus/Bonus1.h"
#include "games/bonus/BonusDialog.h"
#include "games/double/CardEx.h"
#include "games/double/DoubleGame.h"
#include "games/puzzle/PuzzleCompleteDialog.h"
#include "games/puzzle/PuzzleDialog.h"
#include "games/puzzle/PuzzleLayer.h"
#include "games/war/WarCenter.h"
#include "games/war/WarLayer.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/Sequence.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

const int kZOrder = 11;

// The wait is an action run by the very node that f works on. The nullptr closes the argument list
// of Sequence::create.
void later(stage::Node* node, float delay, const std::function<void()>& f) {
    node->runAction(
        stage::Sequence::create(stage::DelayTime::create(delay), stage::CallFunc::create(f), nullptr));
}

stage::Node* bonusIntro(stage::Node* parent) {
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("1.plist");
    BonusDialog* intro = BonusDialog::create();
    parent->addChild(intro, kZOrder);
    // Names and positions pair up by index, three of each.
    intro->prepare({"s1-13.png", "s1-13.png", "s1-13.png"},
                   {stage::Vec2(560, 700), stage::Vec2(960, 460), stage::Vec2(1360, 940)});
    return intro;
}

stage::Node* bonus1(stage::Node* parent) {
    Bonus1* bonus = Bonus1::create(100);
    parent->addChild(bonus, kZOrder);
    // Two boxes opened once the game is built.
    later(bonus, 2.0f, [bonus] {
        // The highest index tapped below is 6, so seven boxes are needed; with fewer, neither tap
        // is made.
        if (bonus->getBoxes().size() < 7) return;
        bonus->menuTap(bonus->getBoxes()[1]);
        bonus->menuTap(bonus->getBoxes()[6]);
    });
    return bonus;
}

stage::Node* doubleUp(stage::Node* parent) {
    DoubleGame* game = DoubleGame::create(2500);
    parent->addChild(game, kZOrder);
    // One right guess, then a second card on its way.
    later(game, 0.2f, [game] {
        // The guess is taken from the card's own value, so it is right whichever colour was drawn.
        game->getCards()[0]->getValue() == CardEx::kRed ? game->menuTapRed(nullptr)
                                                        : game->menuTapBlack(nullptr);
    });
    // Both delays start now, so this tap comes 2.4 seconds after the first one, and the second
    // card must have been dealt by then.
    later(game, 2.6f, [game] {
        game->getCards()[1]->getValue() == CardEx::kRed ? game->menuTapRed(nullptr)
                                                        : game->menuTapBlack(nullptr);
    });
    return game;
}

stage::Node* war(stage::Node* parent) {
    // A fresh road (in the development data folder) with the token walked up to its first enemy.
    WarCenter* centre = WarCenter::getInstance();
    UserDefaultSQL::getInstance()->setStringForKey("war", "");
    // getInstance() reads the record only when it creates the instance, so a change to the stored
    // text needs an explicit read to reach the state in memory.
    centre->read();
    // The steps are taken in the condition itself. The loop ends on the first result other than
    // kMoved: kOnEvil when the token reaches the enemy at cell 4, or kCannotMove when it has no
    // step left.
    while (centre->move().status == wwMoveConf::kMoved) {
    }
    WarLayer* layer = WarLayer::create();
    wwWarLayerConf conf;
    conf.x = -4;
    conf.y = kFIXED_HEIGHT - 1164;
    conf.size = stage::Size(260, 1095);
    layer->prepare(conf);
    parent->addChild(layer, kZOrder);
    // A win of 35 bets wounds it.
    later(layer, 1.0f, [layer] { layer->onWin(1, 35, 3500); });
    return layer;
}

stage::Node* puzzle(stage::Node* parent) {
    PuzzleLayer* layer = PuzzleLayer::create();
    parent->addChild(layer, kZOrder);
    // Four pieces are sent at once and a fifth follows after a second. Five stays below kPieces
    // (7), so the picture is not completed, and false keeps the explanation dialog away.
    for (int i = 0; i < 4; ++i) layer->onPuzzle(stage::Vec2(700, 640), 100, false);
    later(layer, 1.0f, [layer] { layer->onPuzzle(stage::Vec2(520, 420), 100, false); });
    return layer;
}

stage::Node* puzzleDialog(stage::Node* parent) {
    PuzzleDialog* dialog = PuzzleDialog::create(1, PuzzleLayer::kPieces);
    parent->addChild(dialog, kZOrder);
    return dialog;
}

stage::Node* puzzleComplete(stage::Node* parent) {
    PuzzleCompleteDialog* dialog = PuzzleCompleteDialog::create();
    parent->addChild(dialog, kZOrder);
    dialog->getRewardLabel()->update2Value(24600, true);
    return dialog;
}

// Built on the first call and kept from then on. The map sorts by name, so the gallery and names()
// get "bonus1" before "bonusintro", whatever the order written here.
const std::map<std::string, std::function<stage::Node*(stage::Node*)>>& samples() {
    static const std::map<std::string, std::function<stage::Node*(stage::Node*)>> all = {
        {"bonusintro", bonusIntro},
        {"bonus1", bonus1},
        {"doubleup", doubleUp},
        {"war", war},
        {"puzzle", puzzle},
        {"puzzledialog", puzzleDialog},
        {"puzzlecomplete", puzzleComplete}};
    return all;
}

}  // namespace

void SideGameSamples::addTo() {
    for (const auto& entry : samples()) DialogGallery::add(entry.first, entry.second);
}

std::vector<std::string> SideGameSamples::names() {
    std::vector<std::string> out;
    for (const auto& entry : samples()) out.push_back(entry.first);
    return out;
}

stage::Node* SideGameSamples::show(const std::string& name, stage::Node* parent) {
    auto found = samples().find(name);
    return found == samples().end() ? nullptr : found->second(parent);
}
