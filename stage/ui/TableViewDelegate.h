#pragma once

namespace stage {

class TableView;
class TableViewCell;

// Told about taps on cells and about scrolling; every hook is optional.
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void scrollViewDidScroll(TableView* table) { (void)table; }
    virtual void scrollViewDidZoom(TableView* table) { (void)table; }
};

}  // namespace stage
