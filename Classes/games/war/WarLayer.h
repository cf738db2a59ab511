#pragma once

#include <cstdint>
#include <functional>

#include "stage/base/Size.h"
#include "stage/base/Vec2.h"
#include "stage/scene/Layer.h"

class DataCenter;
class Mover;
class RoadView;
class WarCenter;
namespace stage {
class ScissorNode;
}

// Where the war strip lies and what it calls when a defeated enemy pays: the enemy's cell on the
// screen and the coins paid.
struct wwWarLayerConf {
    float x = 0;
    float y = 0;
    stage::Size size;
    std::function<void(const stage::Vec2& from, int64_t amount)> reward;
};

// The war road strip beside the reels. The game scene tells it when experience changed (the token
// steps at each third of a level) and what every spin won (the enemy under the token is hit).
class WarLayer : public stage::Layer {
  public:
    static WarLayer* create();
    bool init() override;

    void prepare(const wwWarLayerConf& conf);
    void onExpChanged(int spinType);
    // multiples: the win in bets per line; payout: the win before any booster.
    void onWin(int spinType, int64_t multiples, int64_t payout);
    void loadRoad();

    RoadView* getRoadView() const { return _roadView; }
    Mover* getMover() const { return _mover; }
    stage::ScissorNode* getClip() const { return _clip; }

  protected:
    WarLayer() = default;

  private:
    bool _shouldStep(int level, float progress) const;
    void _step(float progress);
    void _showReward(int64_t reward, const stage::Vec2& cell);

    float _x = 0;
    float _y = 0;
    stage::Size _size;
    std::function<void(const stage::Vec2&, int64_t)> _reward;
    WarCenter* _center = nullptr;
    DataCenter* _data = nullptr;
    stage::ScissorNode* _clip = nullptr;
    RoadView* _roadView = nullptr;
    Mover* _mover = nullptr;
    int _level = 0;
    float _progress = 0;
};
