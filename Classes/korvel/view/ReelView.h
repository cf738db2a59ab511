#pragma once

#include <functional>
#include <vector>

#include "korvel/reel.h"
#include "korvel/wwMachineConf.h"
#include "stage/scene/Layer.h"

namespace korvel {

class SymbolView;

// One column of the machine: a stack of symbol nodes, top first, drawn inside the reel's rectangle.
class ReelView : public stage::Layer {
  public:
    using Landed = std::function<void(ReelView*)>;

    static ReelView* create();

    korvel::reel target;
    std::vector<SymbolView*> symbol_nodes;  // children of this node
    Landed on_landed;
    wwMachineConf conf;

    virtual korvel::reel getTar() const;
    virtual void setTar(const korvel::reel& r);
    virtual void _prepare();
    virtual void prepare(const korvel::reel& r, const wwMachineConf& c, const Landed& callback);
    virtual void spin();
    virtual void normalize();

    void visit(stage::Renderer* renderer, const stage::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

    // Measures of the reel: its width, its height, the height of one cell.
    float width() const { return conf.reel_size.width; }
    float height() const { return conf.reel_size.height; }
    float cell() const { return conf.cell_height(); }

  protected:
    ReelView() = default;
    // A new symbol node for s, added to the reel but not yet to symbol_nodes.
    SymbolView* _addSymbolNode(const korvel::symbol& s, float x, float y);
};

}  // namespace korvel
