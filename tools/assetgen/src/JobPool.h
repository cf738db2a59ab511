// Runs independent jobs on a fixed number of threads and reports the first failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class JobPool {
  public:
    explicit JobPool(unsigned threads) : threads_(threads == 0 ? 1 : threads) {}
    void add(std::function<void()> job) { jobs_.push_back(std::move(job)); }
    // Runs every job added so far; throws the first error any of them threw.
    void run();

  private:
    unsigned threads_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace assetgen
