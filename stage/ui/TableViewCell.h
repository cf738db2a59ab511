#pragma once

#include <sys/types.h>

#include "stage/scene/Node.h"

namespace stage {

// A cell of a table view; the data source fills it and the table reuses it once it scrolls away.
class TableViewCell : public Node {
  public:
    static TableViewCell* create();
    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    void reset() { _idx = -1; }

  protected:
    TableViewCell() = default;

  private:
    ssize_t _idx = -1;
};

}  // namespace stage
