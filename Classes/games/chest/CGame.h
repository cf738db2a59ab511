#pragma once

#include <cstdint>
#include <optional>

#include "games/chest/ChestOutcome.h"
#include "games/chest/ChestRules.h"
#include "stage/scene/Layer.h"

namespace stage {
class Layer;
class ProgressTimer;
class Ref;
class Scene;
class Sprite;
}  // namespace stage
class BMFontEx;
class Chestbox;
class Reward;
class Title;

// The chest game: a chest bought with 2 gems falls, opens on a tap and shows coins, gems or a star;
// stars fill a bar of 20 whose every fourth star pays a big bonus. Each chest is decided and paid at
// the tap (ChestRules); what follows only shows it.
class CGame : public stage::Layer {
  public:
    static constexpr int kChestTag = 10;
    static constexpr int kTitleZ = 10;
    static constexpr int kRewardZ = 11;
    static constexpr int kBarStars = 4;
    static constexpr float kHomeFade = 0.3f;
    static constexpr float kEnterFade = 0.5f;

    // A new scene holding the game in a transparent layer of the layout area.
    static stage::Scene* scene();
    static CGame* create();

    void updateData(bool animated);
    void dropChestbox();
    void menuChestbox(stage::Ref* sender);
    void onBoxOpened(Chestbox* chest);
    // The type of the chest being opened (0 coins, 1 star, 2 gems), as decided at its tap.
    int getType() const;
    void onGetStar(Reward* reward);
    void checkStarNumb();
    void _showStar(stage::Sprite* star);
    void _hideStar(stage::Sprite* star);

    void onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event* event) override;

    // Tests draw the chests' luck from a script.
    void setDraw(const ChestRules::Draw& draw) { _draw = draw; }

    int getCounter() const { return _counter; }
    int getLobby() const { return _lobby; }
    Title* getTitle() const { return _title; }
    BMFontEx* getCounterLabel() const { return _label; }
    stage::ProgressTimer* getBar() const { return _bar; }
    stage::Sprite* getBarStar(int k) const { return _stars[k]; }
    stage::Layer* getChestLayer() const { return _chestLayer; }
    Chestbox* getChest() const;
    const std::optional<ChestOutcome>& getOutcome() const { return _outcome; }

  protected:
    CGame() = default;
    bool init() override;

  private:
    struct Unshown {
        int64_t chips = 0;
        int64_t gems = 0;
    };

    void _addDressing();
    void _addBar();
    void _addTitle();
    bool _charge();
    void _openStore(int tab);
    void _goHome();
    void _showReward(Reward* reward, Chestbox* chest);
    void _showBigBonus();
    void _dropAfter(float delay);
    void _updateBarStars();
    stage::Vec2 _counterPosition(bool gems) const;

    Title* _title = nullptr;
    BMFontEx* _label = nullptr;
    stage::ProgressTimer* _bar = nullptr;
    int _counter = 0;
    stage::Layer* _chestLayer = nullptr;
    int _lobby = 1;
    stage::Sprite* _stars[kBarStars] = {};
    std::optional<ChestOutcome> _outcome;  // the chest opened and not yet shown to its end
    Unshown _unshown;                      // paid at the tap, not yet shown in the title bar
    ChestRules::Draw _draw = ChestRules::drawLrand48;
    bool _leaving = false;
};
