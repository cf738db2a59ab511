#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace slotsim {

// The line that shows a long run's progress on standard error, rewritten in place: spins done, spins
// per second, time left and the running return. It is only ever written to a terminal, and only once
// the run has taken longer than kQuiet, so short runs and redirected output see nothing of it.
class Progress {
  public:
    using Clock = std::function<double()>;  // seconds from any fixed moment
    static constexpr double kQuiet = 2.0;
    static constexpr double kEvery = 0.25;

    // Writes to fd when it is a terminal; the clock is the steady clock unless given.
    Progress(int fd, uint64_t total, Clock clock = {});
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Spins done so far and their return (in total bets, or coins on the lobby machine).
    void update(uint64_t done, double rtp);
    // Clears the line, if one was shown.
    void finish();

    static std::string line(uint64_t done, uint64_t total, double seconds, double rtp);

  private:
    int _fd;
    bool _terminal;
    uint64_t _total;
    Clock _clock;
    double _start;
    double _last = -1;
    bool _shown = false;
};

}  // namespace slotsim
