/*
 * Builds cells as autoreleased nodes, set up by the inherited init.
 */
#include "stage/ui/TableViewCell.h"
#include "stage/base/Create.h"

namespace stage {

TableViewCell* TableViewCell::create() {
    return makeAutoreleased(new TableViewCell(), &TableViewCell::init);
}

}  // namespace stage
