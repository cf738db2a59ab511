/*
 * Declares the lobby of world 2, built the same way as world 1: create runs init, and the
 * scroller's layers are filled through addBgs, addSels and addBetweens.
 */
#pragma once

#include <vector>

#include "lobby/Lobby.h"

namespace stage {
class ParallaxNode;
class Sprite;
}  // namespace stage
class LayerPara;
class Selector2;

// World 2: four machines still to come, and an arrow back to world 1.
class Lobby2 : public Lobby {
  public:
    static constexpr int kPanels = 4;

    static Lobby2* create();

    virtual void addBgs(stage::ParallaxNode* node, float factor);
    virtual void addSels(stage::Layer* layer);
    virtual void addBetweens(stage::Layer* layer);

    void menuPrevGame(stage::Ref* sender);

    LayerPara* getScroller() const { return _scroller; }
    const std::vector<Selector2*>& getPanels() const { return _panels; }
    stage::Sprite* getBackArrow() const { return _arrow; }

  protected:
    Lobby2() = default;
    bool init() override;

  private:
    LayerPara* _scroller = nullptr;  // child
    // Plain pointers, with panel 1 at index 0; the panels themselves belong to the scroller's
    // layer.
    std::vector<Selector2*> _panels;
    stage::Sprite* _arrow = nullptr;
};
