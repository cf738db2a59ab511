#pragma once

#include <functional>

#include "stage/base/Size.h"
#include "stage/scene/Layer.h"
#include "stage/ui/TableView.h"

namespace stage {
class ParallaxNode;
}

// The horizontal scroller behind the lobby worlds: the player drags a one-cell table view whose cell
// holds a parallax node. The backgrounds in it move slower than the finger; the selector panels sit
// on a layer in front that follows a tracking layer in the parallax node every frame, so their buttons
// get touches as usual. A fixed layer between them carries decorations.
class LayerPara : public stage::Layer, public stage::TableViewDataSource, public stage::TableViewDelegate {
  public:
    using BackgroundBuilder = std::function<void(stage::ParallaxNode* node, float factor)>;
    using LayerBuilder = std::function<void(stage::Layer* layer)>;

    static constexpr int kMiddleZ = 100;
    static constexpr int kSelectorsZ = 1000;

    // The background and selectors builders are required; nullptr without them.
    static LayerPara* create(const stage::Size& backgroundSize, const stage::Size& contentSize,
                             const BackgroundBuilder& backgrounds, const LayerBuilder& selectors,
                             const LayerBuilder& betweens);

    // Scrolls so that the content offset becomes (x, 0), kept within the scrollable range; a
    // duration of 0 jumps.
    void setContentOffset(float x, float duration);
    float getContentOffset() const;
    // The offsets the content can rest at: from -(content width - visible width) to 0.
    float minOffset() const;
    float maxOffset() const { return 0.0f; }

    void update(float dt) override;

    ssize_t numberOfCellsInTableView(stage::TableView* table) override;
    stage::TableViewCell* tableCellAtIndex(stage::TableView* table, ssize_t idx) override;
    stage::Size cellSizeForTable(stage::TableView* table) override;

    float getBackgroundFactor() const { return _bgFactor; }
    float getSelectorsFactor() const { return _selFactor; }
    stage::TableView* getTableView() const { return _table; }
    stage::ParallaxNode* getParallaxNode() const { return _parallax; }
    stage::Layer* getSelectorsLayer() const { return _selectors; }
    stage::Layer* getMiddleLayer() const { return _middle; }

  protected:
    LayerPara() = default;
    ~LayerPara() override;
    bool _setUp();

  private:
    void _calFactors();

    BackgroundBuilder _bgBuilder;
    LayerBuilder _selBuilder;
    LayerBuilder _betweenBuilder;
    stage::TableView* _table = nullptr;        // child
    stage::ParallaxNode* _parallax = nullptr;  // retained: the cell may be dequeued and rebuilt
    stage::Layer* _tracking = nullptr;         // child of the parallax node
    stage::Layer* _selectors = nullptr;        // child
    stage::Layer* _middle = nullptr;           // child
    stage::Size _bgSize;
    stage::Size _contentSize;
    stage::Size _visible;
    float _bgFactor = 0.0f;
    float _selFactor = 1.0f;
};
