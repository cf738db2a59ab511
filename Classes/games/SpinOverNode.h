#pragma once

#include "games/SOHEventListenr.h"
#include "games/wwSOHConf.h"
#include "korvel/wwResultConf.h"
#include "stage/scene/Node.h"

class SpinOverHandler;

// The game scene's entry point to the spin-over jobs: while on screen it owns the handler and the
// listener that brings the handler's events back to the game.
class SpinOverNode : public stage::Node {
  public:
    static SpinOverNode* create();

    // Set before the node is added; receives every spin-over event.
    SOHEventListenr::Callback callback;

    void handle(const korvel::wwResultConf& result, const wwSOHConf& conf);
    // Any step of the spin has five of a kind (every step of a cascade, else the single result).
    static bool isFiveaKind(const korvel::wwResultConf& result);

    void onEnter() override;
    void onExit() override;

    ~SpinOverNode() override;

  protected:
    SpinOverNode() = default;

  private:
    void _release();

    SpinOverHandler* _handler = nullptr;  // retained while on screen
    SOHEventListenr* _listener = nullptr;
};
