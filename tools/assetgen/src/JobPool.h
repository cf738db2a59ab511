// Runs independent jobs on a fixed number of threads and reports the first failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class JobPool {
  public:
    explicit JobPool(unsigned threads) : _threads(threads == 0 ? 1 : threads) {}
    void add(std::function<void()> job) { _jobs.push_back(std::move(job)); }
    // Runs every job added so far; throws the first error any of them threw.
    void run();

  private:
    unsigned _threads;
    std::vector<std::function<void()>> _jobs;
};

}  // namespace assetgen
