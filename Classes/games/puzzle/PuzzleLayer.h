#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "stage/base/Vec2.h"
#include "stage/scene/Layer.h"

namespace stage {
class Sprite;
}

// Machine 2's puzzle: a column of seven piece slots at the right edge. Each puzzle symbol that lands
// sends one piece into its slot; the seventh completes the picture, which pays a random multiple of
// the bet. Pieces last only while the machine is open.
class PuzzleLayer : public stage::Layer {
  public:
    static constexpr int kPieces = 7;
    static constexpr int kCompleteZ = 100;
    static constexpr int kQuitZ = 11;

    static PuzzleLayer* create();
    bool init() override;

    // A piece arrives from position (layout coordinates) on a spin of bet per line. Non-zero when the
    // explanation dialog or the completion opened (the game then ends automatic spinning).
    int onPuzzle(const stage::Vec2& position, int64_t bet, bool mayShowDialog);
    void updatePuzzles();
    // The home action of the machine: with pieces collected, asks first; leave runs once confirmed.
    void confirmLeave(const std::function<void()>& leave);

    // The reward of a completed picture at this bet: bet x 200 ... 599, mostly below 250.
    static int64_t drawReward(int64_t bet);

    std::function<void()> completeCallback;

    int getCount() const { return _count; }
    stage::Sprite* getPiece(int n) const;
    static stage::Vec2 slot(int n);

  protected:
    PuzzleLayer() = default;

  private:
    stage::Sprite* _flyingPiece(const stage::Vec2& from);
    void _flyToSlot(stage::Sprite* piece, int slotNumber, float wait);
    void _complete();
    void _payCompletion(int64_t reward);
    void _showCompletion(int64_t reward);

    int _count = 0;
    std::map<int, stage::Sprite*> _pieces;
    int64_t _bet = 0;
};
