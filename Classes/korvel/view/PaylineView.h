#pragma once

#include <map>
#include <vector>

#include "korvel/wwMachineConf.h"
#include "korvel/wwPayline.h"
#include "stage/base/Size.h"
#include "stage/base/Vec2.h"
#include "stage/scene/Layer.h"

namespace stage {
class DrawNode;
}

namespace korvel {

// The layer that draws a paying line; it wipes its drawing in from the left, a little more each frame.
// This base draws nothing.
class PaylineView : public stage::Layer {
  public:
    static constexpr float kRevealPerFrame = 48.f;

    static PaylineView* create();

    stage::DrawNode* draw_node = nullptr;                    // child
    std::map<int, std::map<int, stage::Vec2>> cell_centers;  // column -> row -> centre, machine coordinates
    stage::Size reveal;

    bool init() override;
    virtual void display(const wwPayline& line);
    virtual void display(const std::vector<wwPayline>& lines);
    void prepare(const wwMachineConf& conf);
    void clear();

    void visit(stage::Renderer* renderer, const stage::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

  protected:
    PaylineView() = default;
};

}  // namespace korvel
