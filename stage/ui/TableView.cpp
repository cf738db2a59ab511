/*
 * Lays cells end to end in a container node and scrolls by moving that container, keeping only the
 * cells in view attached. reloadData measures the cells into cumulative starts; after that, offset
 * changes made here go through applyOffset, which moves the container, recycles cells that left,
 * asks the data source for those that entered and tells the delegate. A drag sets the offset
 * directly, then leaves its last speed to update, which plays either inertia or a timed move. Call
 * reloadData after changing the source, its data or the direction, because nothing else rebuilds
 * the starts.
 */
#include "stage/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "stage/base/Create.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/render/Renderer.h"

namespace stage {

namespace {
constexpr float kDecelerationPerFrame = 0.95f;  // inertia: the speed kept from one frame to the next
constexpr float kStopSpeed = 1.0f;              // points per frame below which inertia ends
constexpr float kBounceDuration = 0.15f;        // seconds to spring back inside the content
constexpr float kBounceBackFactor = 0.35f;      // how far past an end inertia may carry, in view sizes
constexpr float kMoveThreshold = 7.0f;          // points a finger travels before it is a drag, not a tap
}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table =
        makeAutoreleased(new TableView(), [&](TableView* t) { return t->initWithViewSize(viewSize); });
    // Only stored here: no cell is requested until reloadData runs.
    if (table) table->setDataSource(dataSource);
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize) {
    if (!Node::init()) return false;
    _container = Node::create();
    // With the anchor at the lower-left corner, the container's position can serve directly as the
    // content offset.
    _container->setAnchorPoint(Vec2(0, 0));
    addChild(_container);
    setViewSize(viewSize);

    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    _listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    _listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    scheduleUpdate();
    return true;
}

TableView::~TableView() {
    // Queued cells carry a reference taken when they left the container; shown cells belong to the
    // container and are not released here.
    for (TableViewCell* cell : _freed) cell->release();
}

void TableView::setViewSize(const Size& size) {
    _viewSize = size;
    setContentSize(size);
}

Vec2 TableView::onAxis(float value, const Vec2& other) const {
    // Replaces only the scrolling coordinate: for a vertical table, onAxis(5, (3, 9)) gives (3,
    // 5).
    return _direction == Direction::HORIZONTAL ? Vec2(value, other.y) : Vec2(other.x, value);
}

void TableView::reloadData() {
    for (auto& entry : _used) {
        TableViewCell* cell = entry.second;
        // Removal drops the container's reference, so the queue must take its own first.
        cell->retain();
        cell->removeFromParentAndCleanup(true);
        cell->reset();
        _freed.push_back(cell);
    }
    _used.clear();
    layoutCells();
    updateCells();
}

void TableView::layoutCells() {
    // Running sums with a leading 0: lengths 100, 50 and 80 give 0, 100, 150, 230. The last entry
    // is the total length, and an empty table keeps just the 0, which the other methods detect as
    // fewer than two entries.
    _cellStarts.assign(1, 0.f);
    ssize_t count = _dataSource ? _dataSource->numberOfCellsInTableView(this) : 0;
    float across = 0;
    for (ssize_t i = 0; i < count; ++i) {
        Size s = _dataSource->tableCellSizeForIndex(this, i);
        float length = _direction == Direction::HORIZONTAL ? s.width : s.height;
        across = std::max(across, _direction == Direction::HORIZONTAL ? s.height : s.width);
        _cellStarts.push_back(_cellStarts.back() + length);
    }
    float total = _cellStarts.back();
    _container->setContentSize(_direction == Direction::HORIZONTAL
                                   ? Size(total, std::max(across, _viewSize.height))
                                   : Size(std::max(across, _viewSize.width), total));
}

ssize_t TableView::indexAt(float position) const {
    if (_cellStarts.size() < 2) return -1;
    // Finds the first start beyond the position and steps back one. With starts 0, 100, 150, 230,
    // position 100 yields cell 1. A negative position yields -1 and is raised to 0; 230 or more
    // yields 3 and is lowered to 2, the last cell.
    auto it = std::upper_bound(_cellStarts.begin(), _cellStarts.end(), position);
    ssize_t idx = static_cast<ssize_t>(it - _cellStarts.begin()) - 1;
    return std::min<ssize_t>(std::max<ssize_t>(idx, 0), static_cast<ssize_t>(_cellStarts.size()) - 2);
}

void TableView::updateCells() {
    if (!_dataSource || _cellStarts.size() < 2) return;
    float viewLength = _direction == Direction::HORIZONTAL ? _viewSize.width : _viewSize.height;
    float scale = _direction == Direction::HORIZONTAL ? _container->getScaleX() : _container->getScaleY();
    if (scale <= 0) scale = 1;
    // The offset is negative once scrolled and is in view units, while the starts are in unscaled
    // container units. At scale 1, offset -120 with a view of 100 covers 120 to 220, which is
    // cells 1 to 2 of the starts 0, 100, 150, 230.
    float start = -along(_container->getPosition()) / scale;
    ssize_t first = indexAt(start), last = indexAt(start + viewLength / scale);
    for (auto it = _used.begin(); it != _used.end();) {  // scrolled out of view: back to the queue
        if (it->first < first || it->first > last) {
            TableViewCell* cell = it->second;
            cell->retain();
            cell->removeFromParentAndCleanup(true);
            cell->reset();
            _freed.push_back(cell);
            it = _used.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the retiring loop, so the data source can dequeue a cell that has just left. An
    // index whose cell comes back null stays out of the map and is asked for again at the next
    // update.
    for (ssize_t i = first; i <= last; ++i) {
        if (_used.count(i)) continue;
        TableViewCell* cell = _dataSource->tableCellAtIndex(this, i);
        if (!cell) continue;
        cell->setIdx(i);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(onAxis(_cellStarts[i], Vec2(0, 0)));
        if (cell->getParent() != _container) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            _container->addChild(cell);
        }
        // A plain pointer: the container's reference keeps the cell alive while it is shown.
        _used[i] = cell;
    }
}

TableViewCell* TableView::dequeueCell() {
    if (_freed.empty()) return nullptr;
    TableViewCell* cell = _freed.back();
    _freed.pop_back();
    cell->autorelease();  // hands the queue's reference to the caller's frame
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    auto it = _used.find(idx);
    return it == _used.end() ? nullptr : it->second;
}

Vec2 TableView::minContainerOffset() const {
    const Size& c = _container->getContentSize();
    // A view of 300 over content of 1000 gives -700. Content of 200 gives +100, which lies above
    // the maximum of 0, so callers cap it before clamping.
    return Vec2(_viewSize.width - c.width * _container->getScaleX(),
                _viewSize.height - c.height * _container->getScaleY());
}

Vec2 TableView::maxContainerOffset() const {
    return Vec2(0, 0);
}

Vec2 TableView::getContentOffset() const {
    return _container->getPosition();
}

void TableView::applyOffset(const Vec2& offset) {
    Vec2 o = offset;
    if (!_bounceable) {
        Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        // The inner min handles content shorter than the view: a low bound of 100 becomes 0, which
        // pins the content to the start.
        o.x = std::min(hi.x, std::max(std::min(lo.x, hi.x), o.x));
        o.y = std::min(hi.y, std::max(std::min(lo.y, hi.y), o.y));
    }
    _container->setPosition(o);
    // Cells are refreshed before the delegate hears of the move, so cellAtIndex already answers
    // for the new offset.
    updateCells();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        // The two setters call each other, but the bounce time is positive and a jump passes
        // false, so they cannot loop.
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    _animating = false;
    applyOffset(offset);
}

void TableView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    _decelerating = false;
    if (duration <= 0) {
        setContentOffset(offset, false);
        return;
    }
    _animating = true;
    _animFrom = getContentOffset();
    _animTo = offset;
    _animTime = 0;
    _animDuration = duration;
}

void TableView::relocate() {
    Vec2 o = getContentOffset(), lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 clamped(std::min(hi.x, std::max(std::min(lo.x, hi.x), o.x)),
                 std::min(hi.y, std::max(std::min(lo.y, hi.y), o.y)));
    // Only the scrolling axis springs back.
    clamped = onAxis(along(clamped), o);
    if (clamped != o) setContentOffsetInDuration(clamped, kBounceDuration);
}

void TableView::update(float dt) {
    if (_animating) {
        _animTime += dt;
        // Capped at 1 so that a long frame ends the move at its target rather than beyond it.
        float t = std::min(1.0f, _animTime / _animDuration);
        applyOffset(_animFrom + (_animTo - _animFrom) * t);
        if (t >= 1.0f) _animating = false;
        return;
    }
    if (!_decelerating) return;
    Vec2 o = getContentOffset();
    // Inertia advances once per call and ignores dt. Starting at 20 points per frame, the speed
    // falls below the stopping limit after 59 frames, unless the content runs too far past an end
    // first.
    float next = along(o) + _velocity;
    _velocity *= kDecelerationPerFrame;
    float viewLength = _direction == Direction::HORIZONTAL ? _viewSize.width : _viewSize.height;
    float lo = along(minContainerOffset()) - viewLength * kBounceBackFactor;
    float hi = along(maxContainerOffset()) + viewLength * kBounceBackFactor;
    applyOffset(onAxis(next, o));
    // In a 300-point view the content may run 105 points past an end before inertia is cut off;
    // relocate then springs it back.
    if (std::fabs(_velocity) < kStopSpeed || next < lo || next > hi) {
        _decelerating = false;
        relocate();
    }
}

bool TableView::containsWorldPoint(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return local.x >= 0 && local.y >= 0 && local.x <= _viewSize.width && local.y <= _viewSize.height;
}

bool TableView::onTouchBegan(Touch* touch) {
    // One finger at a time: while a touch is tracked, others are refused. Nothing is changed until
    // all the checks pass, so a refused touch does not stop a moving table.
    if (!_touchEnabled || _touch || !isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!containsWorldPoint(touch->getLocation())) return false;
    _touch = touch;
    _dragging = true;
    _touchMoved = false;
    _decelerating = false;
    _animating = false;
    _velocity = 0;
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (touch != _touch) return;
    // Measured in the table's own space, not the container's, because the container moves with the
    // finger and would distort the distance.
    Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    if (!_touchMoved) {
        Vec2 start = convertToNodeSpace(touch->getStartLocation());
        // Only travel along the scrolling axis counts, so a sideways slip still ends as a tap.
        if (std::fabs(along(now - start)) < kMoveThreshold) return;
        _touchMoved = true;
        before = start;  // the threshold's travel counts too, so the content stays under the finger
    }
    float delta = along(now - before);
    // The last move's distance is kept as the per-frame speed inertia starts from.
    _velocity = delta;
    Vec2 o = getContentOffset();
    applyOffset(onAxis(along(o) + delta, o));
}

void TableView::onTouchEnded(Touch* touch) {
    if (touch != _touch) return;
    // Cleared before the delegate is called, so a tap handler sees the drag as finished.
    _touch = nullptr;
    _dragging = false;
    if (!_touchMoved) {
        // Container space already takes out the offset and scale, so the point compares directly
        // with the cell starts.
        Vec2 inContainer = _container->convertToNodeSpace(touch->getLocation());
        ssize_t idx = indexAt(along(inContainer));
        TableViewCell* cell = idx >= 0 ? cellAtIndex(idx) : nullptr;
        if (cell && _delegate) _delegate->tableCellTouched(this, cell);
        // Needed after a tap too: the touch may have halted inertia or a spring-back with the
        // content past an end.
        relocate();
        return;
    }
    // A fast release leaves the spring-back to update once inertia ends; a slow one does it at
    // once.
    _decelerating = std::fabs(_velocity) >= kStopSpeed;
    if (!_decelerating) relocate();
}

void TableView::onTouchCancelled(Touch* touch) {
    if (touch != _touch) return;
    _touch = nullptr;
    _dragging = false;
    // A cancelled touch neither taps a cell nor starts inertia.
    relocate();
}

void TableView::onExit() {
    // The touch is not retained, and a leftover pointer would make onTouchBegan refuse new touches
    // after the table is shown again.
    _touch = nullptr;
    _dragging = false;
    Node::onExit();
}

void TableView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_clipping) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // Pushed only after the visibility check, and popped once the children are drawn, to keep the
    // scissor calls paired.
    renderer->pushScissor(world.apply(Rect(0, 0, _viewSize.width, _viewSize.height)));
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor();
}

}  // namespace stage
