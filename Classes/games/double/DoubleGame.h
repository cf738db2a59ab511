#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/scene/Layer.h"

class BMFontEx;
class CardEx;
namespace stage {
class MenuItemSprite;
class Ref;
class Scene;
}  // namespace stage

// The red/black double-up game pushed after a paying spin. Each right guess doubles the prize (the
// first one doubles the spin's win), a wrong one loses it, and the player may take it at any time; at
// most five cards. The spin's own win is already paid and never at stake.
class DoubleGame : public stage::Layer {
  public:
    static constexpr int kCards = 5;
    static constexpr int kBlockerTag = 100;
    static constexpr int kWinZ = 100;
    static constexpr float kEndDelay = 4.0f;

    // spinKey names the spin doubled: its pay is credited once under it, so a second game for the same
    // spin pays nothing. Empty: an unkeyed game (the samples).
    static stage::Scene* scene(int64_t win, const std::string& spinKey = "");
    static DoubleGame* create(int64_t win, const std::string& spinKey = "");
    void initWinValue(int64_t win);

    virtual void menuTake(stage::Ref* sender);
    virtual void menuTapRed(stage::Ref* sender);
    virtual void menuTapBlack(stage::Ref* sender);

    int64_t getPrize() const { return _prize; }
    int64_t getCardsPlayed() const { return _cardsPlayed; }
    const std::vector<CardEx*>& getCards() const { return _cards; }
    BMFontEx* getNextPrizeCounter() const { return _nextPrize; }
    BMFontEx* getPrizeCounter() const { return _prizeCounter; }
    bool isOver() const { return _over; }
    stage::MenuItemSprite* getTakeButton() const { return _take; }

  protected:
    DoubleGame() = default;

  private:
    bool _init();
    void _addDressing();
    void _addMenu();
    void _dealCards();
    void _onTap(int colour);
    void _beginTap();
    void _endTap();
    void _go2Game();
    void _pay();
    void _end();

    std::string _spinKey;
    int64_t _initialWin = 0;
    int64_t _prize = 0;
    int64_t _cardsPlayed = 0;
    BMFontEx* _nextPrize = nullptr;
    BMFontEx* _prizeCounter = nullptr;
    std::vector<CardEx*> _cards;  // children
    CardEx* _current = nullptr;
    stage::MenuItemSprite* _take = nullptr;
    bool _over = false;  // the game has ended (taken, lost or five cards): nothing more is played
    bool _paid = false;
};
