#pragma once

#include <sys/types.h>

#include "stage/base/Size.h"

namespace stage {

class TableView;
class TableViewCell;

// What a table view asks of its owner: how many cells, how big, and the cell at an index (a dequeued
// one or a new one).
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
};

}  // namespace stage
