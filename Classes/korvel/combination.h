#pragma once

#include <string>
#include <vector>

#include "usymbol.h"

namespace korvel {

class outcome;

// One pay rule: numb matching reels from the left pay multiple times the bet.
class combination {
  public:
    int type = 0;
    int code = 0;
    int numb = 0;
    int multiple = 0;

    virtual bool match(const std::vector<usymbol>& codeline) const;
    virtual void set_looks(outcome& o) const;

    bool operator<(const combination& other) const { return multiple < other.multiple; }
    bool operator>(const combination& other) const { return multiple > other.multiple; }

    std::string get_desc() const;
};

}  // namespace korvel
