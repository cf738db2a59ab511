#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "korvel/random_source.h"
#include "korvel/scoped_random_source.h"

// Hands out the given values in order, so a test states every draw the engine makes.
class scripted_source : public korvel::random_source {
  public:
    scripted_source(std::initializer_list<long> values) : values_(values), installed_(*this) {}
    ~scripted_source() override {
        EXPECT_TRUE(values_.empty()) << values_.size() << " scripted draws were not used";
    }

    long next() override {
        if (values_.empty()) {
            ADD_FAILURE() << "the engine drew more numbers than the test scripted";
            return 0;
        }
        const long value = values_.front();
        values_.pop_front();
        return value;
    }

  private:
    std::deque<long> values_;
    korvel::scoped_random_source installed_;
};
