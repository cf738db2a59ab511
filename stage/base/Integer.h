#pragma once

#include "stage/base/Ref.h"

namespace stage {

// A boxed int, for places that hold a Ref (a node's user object).
class Integer : public Ref {
  public:
    static Integer* create(int value);
    int getValue() const { return _value; }
    void setValue(int value) { _value = value; }

  private:
    explicit Integer(int value) : _value(value) {}
    int _value;
};

}  // namespace stage
