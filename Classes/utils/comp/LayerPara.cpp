/*
 * Builds a horizontal scroller in one pass and then keeps its front layer in step with the table.
 * The table asks this object, its data source, for a single content-sized cell, and that cell is
 * given the parallax node. Every update refreshes the parallax children and then copies the
 * tracking layer's place to the selectors, which live outside the table. The caller's builders run
 * once, during set-up.
 */
#include "utils/comp/LayerPara.h"

#include <algorithm>

#include "stage/base/Log.h"
#include "stage/scene/Director.h"
#include "stage/ui/ParallaxNode.h"
#include "stage/ui/TableViewCell.h"

LayerPara* LayerPara::create(const stage::Size& backgroundSize, const stage::Size& contentSize,
                             const BackgroundBuilder& backgrounds, const LayerBuilder& selectors,
                             const LayerBuilder& betweens) {
    if (!backgrounds || !selectors) {
        stage::log("parallax scroller needs its background and selectors builders");
        return nullptr;
    }
    auto* layer = new LayerPara();
    layer->_bgBuilder = backgrounds;
    layer->_selBuilder = selectors;
    layer->_betweenBuilder = betweens;
    layer->_bgSize = backgroundSize;
    layer->_contentSize = contentSize;
    if (!layer->_setUp()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerPara::~LayerPara() {
    // Balances the retain in _setUp. The pointer is still null when set-up failed before the node
    // was made.
    if (_parallax) _parallax->release();
}

bool LayerPara::_setUp() {
    if (!stage::Layer::init()) return false;
    _visible = stage::Director::getInstance()->getVisibleSize();

    _parallax = stage::ParallaxNode::create();
    _parallax->retain();
    _selectors = stage::Layer::create();
    _tracking = stage::Layer::create();
    _middle = stage::Layer::create();
    addChild(_middle, kMiddleZ);
    addChild(_selectors, kSelectorsZ);

    // The factors come before the builders because the background builder is handed _bgFactor.
    _calFactors();
    _bgBuilder(_parallax, _bgFactor);
    _selBuilder(_selectors);
    if (_betweenBuilder) _betweenBuilder(_middle);
    _parallax->addChild(_tracking, 1, stage::Vec2(_selFactor, 0), stage::Vec2(0, 0));

    _table = stage::TableView::create(this, _visible);
    _table->setDirection(stage::TableView::Direction::HORIZONTAL);
    _table->setPosition(0, 0);
    _table->setDelegate(this);
    addChild(_table);
    _table->reloadData();

    scheduleUpdate();
    return true;
}

// The factor divides the spare background width by the visible plus content width. With a
// background of 2000, a content of 3000 and a visible width of 1000 it is (2000 - 1000) / (1000 +
// 3000) = 0.25.
void LayerPara::_calFactors() {
    _selFactor = 1.0f;
    const float v = _visible.width;
    _bgFactor = (_bgSize.width - v) / (v + _contentSize.width);
    stage::log("bg factor:%f, sels factor:%f", _bgFactor, _selFactor);
}

// Content 3000 wide in a visible width of 1000 gives -2000. Content narrower than the screen gives
// 0, the same as maxOffset, so it cannot scroll.
float LayerPara::minOffset() const {
    return std::min(0.0f, _visible.width - _contentSize.width);
}

void LayerPara::setContentOffset(float x, float duration) {
    // An offset past either end would show the edge of the world with nothing behind it.
    const float kept = std::max(minOffset(), std::min(maxOffset(), x));
    _table->setContentOffsetInDuration(stage::Vec2(kept, 0), duration > 0 ? duration : 0.0f);
}

float LayerPara::getContentOffset() const {
    return _table->getContentOffset().x;
}

void LayerPara::update(float) {
    _parallax->updateChildren();
    const stage::Vec2 world = _tracking->getParent()
                                  ? _tracking->getParent()->convertToWorldSpace(_tracking->getPosition())
                                  : _tracking->getPosition();
    // The world position is brought into this layer's space because the selectors are its direct
    // children. _selFactor is 1, so the product below leaves x as it is.
    const stage::Vec2 local = convertToNodeSpace(world);
    _selectors->setPosition(local.x * _selFactor, local.y);
}

ssize_t LayerPara::numberOfCellsInTableView(stage::TableView*) {
    return 1;
}

stage::Size LayerPara::cellSizeForTable(stage::TableView*) {
    return _contentSize;
}

stage::TableViewCell* LayerPara::tableCellAtIndex(stage::TableView* table, ssize_t) {
    stage::TableViewCell* cell = table->dequeueCell();
    if (cell) return cell;
    cell = stage::TableViewCell::create();
    // A node has one parent at a time, so the parallax node leaves its old cell first. The
    // reference retained in _setUp keeps it alive until addChild.
    if (_parallax->getParent()) _parallax->removeFromParentAndCleanup(false);
    cell->addChild(_parallax);
    return cell;
}
