#pragma once

#include <map>
#include <vector>

#include "stage/ui/TableViewCell.h"
#include "stage/ui/TableViewDataSource.h"
#include "stage/ui/TableViewDelegate.h"

namespace stage {

class EventListenerTouchOneByOne;
class Touch;

// A scrolling row (or column) of cells inside a clipped view rectangle. Dragging moves the content;
// on release it keeps going and slows down (inertia), and content dragged past an end springs back
// (bounce). The content offset is the container's position: 0 at the start, negative further on.
// Vertical tables put cell 0 at the bottom and grow upwards.
class TableView : public Node {
  public:
    enum class Direction { HORIZONTAL, VERTICAL };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _delegate = delegate; }
    TableViewDelegate* getDelegate() const { return _delegate; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    Node* getContainer() const { return _container; }

    void reloadData();
    // A cell that scrolled out of view, to fill again; nullptr when there is none.
    TableViewCell* dequeueCell();
    TableViewCell* cellAtIndex(ssize_t idx) const;

    // Moves at once; animated: over the bounce time.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Linear over the duration; 0 jumps.
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isAnimating() const { return _animating; }
    bool isDecelerating() const { return _decelerating; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void onExit() override;
    // Inertia and animated offsets, once per frame.
    void update(float dt) override;

    ~TableView() override;

  protected:
    TableView() = default;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void relocate();
    void applyOffset(const Vec2& offset);
    void layoutCells();
    void updateCells();
    ssize_t indexAt(float along) const;
    bool containsWorldPoint(const Vec2& world) const;
    float along(const Vec2& v) const { return _direction == Direction::HORIZONTAL ? v.x : v.y; }
    Vec2 onAxis(float value, const Vec2& other) const;

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    Direction _direction = Direction::HORIZONTAL;
    Size _viewSize;
    Node* _container = nullptr;
    EventListenerTouchOneByOne* _listener = nullptr;

    std::vector<float> _cellStarts;           // along the axis, one more than the cells
    std::map<ssize_t, TableViewCell*> _used;  // shown cells (children of the container)
    std::vector<TableViewCell*> _freed;       // retained, ready to be dequeued

    bool _bounceable = true;
    bool _touchEnabled = true;
    bool _clipping = true;
    bool _dragging = false;
    bool _touchMoved = false;
    Touch* _touch = nullptr;  // the finger being tracked (not retained: the dispatcher ends it)
    float _velocity = 0;      // points per frame along the axis, while decelerating
    bool _decelerating = false;
    bool _animating = false;
    Vec2 _animFrom, _animTo;
    float _animTime = 0, _animDuration = 0;
};

}  // namespace stage
