/*
 * Declares a lobby that is filled through three virtual hooks, each given the node or layer to
 * fill. The private _add helpers take their layer the same way, and the tap handlers share the
 * menu signature with a sender. Nodes are remembered as plain pointers, which this class does not
 * own through its fields. The getters hand out those pointers and references into the object, so
 * neither may be kept past the lobby's life.
 */
#pragma once

#include <map>
#include <vector>

#include "korvel/machine_rules.h"
#include "lobby/Lobby.h"
#include "stage/base/Vec2.h"

namespace stage {
class ParallaxNode;
class Sprite;
}  // namespace stage
class LayerPara;
class Selector;

// World 1: every game machine along a road of 50 level markers, with a one-time gift at level 25, and
// an arrow to world 2 at the end.
class Lobby1 : public Lobby {
  public:
    // Taken from the machine rules instead of being written here, so the two counts cannot drift
    // apart.
    static constexpr int kMachines = korvel::machine_rules::last_machine;
    static constexpr int64_t kGiftCoins = 100000;
    static constexpr const char* kGiftKey = "gift25";

    static Lobby1* create();

    virtual void addBgs(stage::ParallaxNode* node, float factor);
    virtual void addSels(stage::Layer* layer);
    virtual void addBetweens(stage::Layer* layer);

    void menuSelectorPlay(stage::Ref* sender);
    void menuSelectorLevelUnlock(stage::Ref* sender);
    void menuSelectorGemsUnlock(stage::Ref* sender);
    void menuNextGame(stage::Ref* sender);
    void menuCollectGift(stage::Ref* sender);

    // Static, so it can be asked without a lobby; it therefore cannot look at _gift.
    static bool isGiftCollected();
    void _addmasks(stage::Sprite* gift, stage::Layer* layer);
    void _removeMasks();
    void _giftCoinsFly(const stage::Vec2& from, const stage::Vec2& to, int64_t amount);

    float getGiftShift() const { return _shift; }
    const stage::Vec2& getGiftPosition() const { return _giftPosition; }
    // Null until a gift has been placed as well, so check it before use.
    stage::Sprite* getGift() const { return _gift; }
    const std::vector<stage::Sprite*>& getGlows() const { return _masks; }
    const std::map<int, stage::Vec2>& getMarkers() const { return _markers; }
    LayerPara* getScroller() const { return _scroller; }
    const std::vector<Selector*>& getSelectors() const { return _selectors; }
    stage::Sprite* getNextArrow() const { return _arrow; }

  protected:
    // Protected, so outside code has to go through create().
    Lobby1() = default;
    bool init() override;

  private:
    void _addSelectors(stage::Layer* layer);
    void _addMarkers(stage::Layer* layer);
    void _addPointer(stage::Layer* layer, const stage::Vec2& marker);
    void _addGift(stage::Layer* layer);
    void _addArrow(stage::Layer* layer);
    void _unlockWithGems(Selector* selector, stage::Node* dialog);

    float _shift = 0;
    stage::Vec2 _giftPosition;
    stage::Sprite* _gift = nullptr;  // in the selectors layer; null once collected
    std::vector<stage::Sprite*> _masks;
    std::map<int, stage::Vec2> _markers;
    LayerPara* _scroller = nullptr;  // child
    std::vector<Selector*> _selectors;
    stage::Sprite* _arrow = nullptr;
};
