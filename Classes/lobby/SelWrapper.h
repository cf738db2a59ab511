/*
 * Declares a sprite that holds a machine's background picture and its selector as children; both
 * getters return nullptr until prepare has run.
 */
#pragma once

#include "lobby/wwSelecotrConf.h"
#include "stage/sprites/Sprite.h"

class Selector;

// A world-1 selector on its background picture.
class SelWrapper : public stage::Sprite {
  public:
    static SelWrapper* create();
    // Meant for one call per wrapper: a second would add another picture and selector.
    void prepare(const wwSelecotrConf& conf);

    stage::Sprite* getBackground() const { return _background; }
    Selector* getSelector() const { return _selector; }

  protected:
    SelWrapper() = default;

  private:
    stage::Sprite* _background = nullptr;  // child
    Selector* _selector = nullptr;         // child
};
