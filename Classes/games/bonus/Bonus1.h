#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/PendingBonus.h"
#include "games/bonus/Bonus.h"

class BMFontEx;
namespace stage {
class MenuItemSprite;
class Ref;
class Scene;
}  // namespace stage

// The pick-a-box bonus: twelve closed boxes, three picks, each box a random multiple of the bet per
// line of the spin that opened the game. The total shows in the win dialog, and the scene returns to
// the machine by itself five seconds after the last pick shows its prize. The pending bonus of the
// spin holds the picks paid so far: a game opened again after a crash shows them opened and goes on
// with the picks left.
class Bonus1 : public Bonus {
  public:
    static constexpr int kBoxes = 12;
    static constexpr int kPicks = 3;
    static constexpr float kReturnDelay = 5.0f;

    static stage::Scene* scene(int64_t betPerLine);
    static Bonus1* create(int64_t betPerLine);

    std::vector<std::string> gfx() const override;
    void init2() override;
    void menuTap(stage::Ref* box);

    // The multiple of the bet a box holds at this level: in [k, 2k) with k drawn by level band.
    static int64_t drawMultiple(int level);

    int64_t getBetPerLine() const { return _bet; }
    int64_t getTotal() const { return _total; }
    int getPicksLeft() const { return _picksLeft; }
    BMFontEx* getTotalCounter() const { return _counter; }
    const std::vector<stage::MenuItemSprite*>& getBoxes() const { return _boxes; }

  protected:
    explicit Bonus1(int64_t betPerLine) : _bet(betPerLine) {}

  private:
    void _resumePicks();
    void _reopen(const PendingBonus::Pick& pick);
    BMFontEx* _showOpened(stage::MenuItemSprite* box, int64_t prize);
    void _addToTotal(int64_t prize);
    // True when the pick was paid (its prize is then in the total).
    bool _payPick(int box, int64_t prize);
    void _go2Game();
    void _end();

    int64_t _bet = 0;
    int64_t _total = 0;
    int _picksLeft = 0;
    BMFontEx* _counter = nullptr;
    std::vector<stage::MenuItemSprite*> _boxes;
    std::optional<PendingBonus> _pending;  // the stored record this game plays, when there is one
    bool _shown = false;                   // the result is on screen: the end is on its way
    bool _ended = false;
};
