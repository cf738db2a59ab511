/*
 * Collects puzzle pieces in a column at the side of the screen and pays a reward when all of them
 * are in. onPuzzle counts a piece and flies it to its slot, and updatePuzzles then shows the
 * pieces up to _count. The seventh goes on to _complete, which resets the count, draws and pays
 * the reward, then animates the full picture and opens the completion dialog. The count changes at
 * once while the sprites follow later, so _count, not what is on screen, is the real state.
 */
#include "games/puzzle/PuzzleLayer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "data/DataCenter.h"
#include "dialogs/DialogModal.h"
#include "games/puzzle/PuzzleCompleteDialog.h"
#include "games/puzzle/PuzzleDialog.h"
#include "games/side/SideDialogs.h"
#include "stage/actions/CallFunc.h"
#include "stage/actions/DelayTime.h"
#include "stage/actions/FadeIn.h"
#include "stage/actions/MoveTo.h"
#include "stage/actions/OrbitCamera.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/ScaleTo.h"
#include "stage/actions/Sequence.h"
#include "stage/actions/Show.h"
#include "stage/actions/Spawn.h"
#include "stage/platform/UserDefault.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

const char* const kDialogShown = "puzzledialog";

struct Slot {
    float x;
    float fromTop;
};
// Centres of pieces 1 to 7, from the bottom of the column to the top, with y measured down from
// the top edge.
const Slot kSlots[PuzzleLayer::kPieces] = {{1789, 835},    {1789, 737.5f}, {1789, 625},   {1789.5f, 526},
                                           {1794.5f, 432}, {1794.5f, 321}, {1788.5f, 191}};

stage::Vec2 centre() {
    return stage::Vec2(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
}

}  // namespace

PuzzleLayer* PuzzleLayer::create() {
    auto* layer = new PuzzleLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

stage::Vec2 PuzzleLayer::slot(int n) {
    // n must be 1 to kPieces, since it indexes the table directly. Piece 1 gives y = kFIXED_HEIGHT
    // - 835.
    const Slot& s = kSlots[n - 1];
    return stage::Vec2(s.x, kFIXED_HEIGHT - s.fromTop);
}

bool PuzzleLayer::init() {
    if (!stage::Layer::init()) return false;
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("puzzles.plist");
    _count = 0;
    stage::Sprite* background = Util::create("puzzle_bg.png", false);
    background->setPosition(1793, kFIXED_HEIGHT - 616.5f);
    addChild(background);
    for (int n = 1; n <= kPieces; ++n) {
        stage::Sprite* piece = Util::create("puzzle" + std::to_string(n) + ".png", true);
        piece->setPosition(slot(n));
        addChild(piece);
        _pieces[n] = piece;
    }
    updatePuzzles();
    return true;
}

stage::Sprite* PuzzleLayer::getPiece(int n) const {
    auto found = _pieces.find(n);
    return found == _pieces.end() ? nullptr : found->second;
}

void PuzzleLayer::updatePuzzles() {
    for (auto& [n, piece] : _pieces) {
        if (n > _count) {
            piece->setVisible(false);
            continue;
        }
        // Pieces already in place fade in again too, as each visible one restarts from opacity 0
        // on every update.
        piece->setOpacity(0);
        piece->setVisible(true);
        piece->runAction(stage::FadeIn::create(0.1f));
    }
}

stage::Sprite* PuzzleLayer::_flyingPiece(const stage::Vec2& from) {
    stage::Sprite* piece = Util::create("puzzle_symbol.png", true);
    piece->setPosition(from);
    piece->setScale(0.6f);
    addChild(piece, 10);
    return piece;
}

void PuzzleLayer::_flyToSlot(stage::Sprite* piece, int slotNumber, float wait) {
    Util::playEffect("icon_fly");
    piece->runAction(stage::Sequence::create(
        stage::DelayTime::create(wait),
        stage::Spawn::create(stage::ScaleTo::create(0.3f, 0.2f),
                             stage::MoveTo::create(0.3f, slot(slotNumber))),
        stage::CallFunc::create([this] { updatePuzzles(); }), stage::RemoveSelf::create(), nullptr));
}

// Returns 1 when the explanation was opened or the picture was completed, and 0 for a piece that
// just flies to its slot.
int PuzzleLayer::onPuzzle(const stage::Vec2& position, int64_t bet, bool mayShowDialog) {
    _count = std::min(_count + 1, static_cast<int>(kPieces));
    _bet = bet;
    stage::Sprite* piece = _flyingPiece(position);
    auto firstStep = [] {
        return stage::Spawn::create(stage::ScaleTo::create(0.1f, 1.0f),
                                    stage::MoveTo::create(0.1f, centre()));
    };

    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    // The flag is kept in UserDefault, so the explanation shows once. When mayShowDialog is false
    // nothing is stored, and a later first piece can still bring it up.
    if (_count == 1 && mayShowDialog && !defaults->getBoolForKey(kDialogShown, false)) {
        PuzzleDialog* dialog = PuzzleDialog::create(_count, kPieces);
        addChild(dialog, kCompleteZ);
        defaults->setBoolForKey(kDialogShown, true);
        defaults->flush();
        piece->runAction(firstStep());
        // The piece and the dialog are both children of this layer: neither outlives the other.
        dialog->dismissCallback = [this, piece] { _flyToSlot(piece, 1, 0); };
        return _count;
    }

    piece->runAction(firstStep());
    // Both actions run on the piece at the same time, so this one waits 0.4 s: 0.1 s for the move
    // to the centre and 0.3 s of rest there. The piece lands at 0.7 s.
    _flyToSlot(piece, _count, 0.1f + 0.3f);
    if (_count < kPieces) return 0;
    _complete();
    return 1;
}

void PuzzleLayer::_complete() {
    // Reset first, so the next piece starts a new picture even while this one is still being
    // shown.
    _count = 0;
    const int64_t reward = drawReward(_bet);
    _payCompletion(reward);

    stage::Sprite* picture = Util::create("img_puzzle_full.png", true);
    picture->addChild(DialogModal::create());
    picture->setPosition(1788.5f, kFIXED_HEIGHT - 516);
    picture->setVisible(false);
    addChild(picture, 20);
    // The 0.8 s wait outlasts the last piece's flight, which ends at 0.7 s. With the count back at
    // 0, updatePuzzles leaves no single piece visible unless a new one has come in.
    picture->runAction(stage::Sequence::create(
        stage::DelayTime::create(0.8f), stage::CallFunc::create([this] { updatePuzzles(); }),
        stage::Show::create(), stage::CallFunc::create([] { Util::playEffect("sfx/sword"); }),
        stage::MoveTo::create(0.5f, centre()), stage::DelayTime::create(0.3f),
        stage::OrbitCamera::create(0.5f, 1, 0, 0, 720, 0, 0),
        stage::CallFunc::create([picture] { picture->setBlendFunc(stage::BlendFunc::ONE_ONE); }),
        stage::ScaleTo::create(0.3f, 1.0f, 2.0f),
        stage::CallFunc::create([this, reward] { _showCompletion(reward); }), stage::RemoveSelf::create(),
        nullptr));
}

int64_t PuzzleLayer::drawReward(int64_t bet) {
    const int64_t r = lrand48() % 100;
    int64_t multiple = 200 + lrand48() % 50;
    // About 5 in 100 draws give 400 to 599 times the bet, 10 in 100 give 250 to 369, and the rest
    // 200 to 249. A bet of 100 therefore wins at least 20,000.
    if (r < 5)
        multiple = 400 + lrand48() % 200;
    else if (r < 15)
        multiple = 250 + lrand48() % 120;
    if (bet <= 0) return 0;
    return bet > std::numeric_limits<int64_t>::max() / multiple ? std::numeric_limits<int64_t>::max()
                                                                : bet * multiple;
}

// The one place the puzzle pays: as the seventh piece arrives, before the picture's show, so that
// leaving the machine during it loses nothing.
void PuzzleLayer::_payCompletion(int64_t reward) {
    if (reward > 0) DataCenter::sharedCenter()->addChips(reward, "puzzle");
}

void PuzzleLayer::_showCompletion(int64_t reward) {
    PuzzleCompleteDialog* dialog = PuzzleCompleteDialog::create();
    stage::Node* parent = getParent() ? getParent() : this;
    parent->addChild(dialog, kCompleteZ);
    dialog->getRewardLabel()->update2Value(reward, true);
    if (completeCallback) completeCallback();
}

void PuzzleLayer::confirmLeave(const std::function<void()>& leave) {
    // With no pieces in there is nothing to lose, a completed picture having been paid already, so
    // leave runs at once without asking.
    if (_count == 0) {
        leave();
        return;
    }
    stage::Node* parent = getParent() ? getParent() : this;
    SideDialogs::confirmQuit(parent, kQuitZ, leave);
}
