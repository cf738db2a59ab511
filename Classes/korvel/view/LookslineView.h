#pragma once

#include <vector>

#include "korvel/outcome.h"
#include "korvel/wwMachineConf.h"
#include "stage/scene/Layer.h"

namespace korvel {

class SlotMachineView;
class SymbolView;

// The layer that highlights the symbols of a paying run. This base highlights nothing; clear() puts
// back whatever a subclass has hidden and removes what it has added.
class LookslineView : public stage::Layer {
  public:
    static LookslineView* create();

    wwMachineConf conf;
    SlotMachineView* machine = nullptr;     // the parent machine view
    std::vector<SymbolView*> hidden_nodes;  // reel symbols, retained while hidden
    std::vector<SymbolView*> copies;        // children of this layer

    virtual void prepare(const wwMachineConf& c, SlotMachineView* m);
    virtual void display(const outcome& o);
    virtual void display(const std::vector<outcome>& outcomes);
    virtual void clear();

    ~LookslineView() override;

  protected:
    LookslineView() = default;
};

}  // namespace korvel
