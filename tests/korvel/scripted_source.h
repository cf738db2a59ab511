#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "korvel/random_source.h"
#include "korvel/scoped_random_source.h"

// Hands out the given values in order, so a test states every draw the engine makes.
class scripted_source : public korvel::random_source {
  public:
    scripted_source(std::initializer_list<long> values) : _values(values), _installed(*this) {}
    ~scripted_source() override {
        EXPECT_TRUE(_values.empty()) << _values.size() << " scripted draws were not used";
    }

    long next() override {
        if (_values.empty()) {
            ADD_FAILURE() << "the engine drew more numbers than the test scripted";
            return 0;
        }
        const long value = _values.front();
        _values.pop_front();
        return value;
    }

  private:
    std::deque<long> _values;
    korvel::scoped_random_source _installed;
};
