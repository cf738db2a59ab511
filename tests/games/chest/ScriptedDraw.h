#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "games/chest/ChestRules.h"

// The chests' luck from a list: each draw takes the next value (which must lie below what was asked)
// and remembers the bound it was asked for.
struct ScriptedDraw {
    std::shared_ptr<std::deque<int64_t>> values = std::make_shared<std::deque<int64_t>>();
    std::shared_ptr<std::vector<int64_t>> bounds = std::make_shared<std::vector<int64_t>>();

    explicit ScriptedDraw(std::initializer_list<int64_t> script = {})
        : values(std::make_shared<std::deque<int64_t>>(script)) {}

    ChestRules::Draw draw() const {
        auto v = values;
        auto b = bounds;
        return [v, b](int64_t n) -> int64_t {
            b->push_back(n);
            if (v->empty()) {
                ADD_FAILURE() << "no draw left for a bound of " << n;
                return 0;
            }
            const int64_t next = v->front();
            v->pop_front();
            EXPECT_LT(next, n) << "a scripted draw must lie below its bound";
            return next;
        };
    }
};
