#pragma once

#include <cstdint>
#include <string>

#include "data/wwFTConf.h"
#include "stage/scene/Node.h"

namespace stage {
class Label;
class ProgressTimer;
}  // namespace stage
class Util;

// A countdown of whole hours that survives restarts: the wall-clock second of the last consume is kept
// in the key-value defaults and compared with the clock every second. While running it shows the time
// left as h:mm:ss and fills its bar; when the time is up it hides the label, fills the bar and calls
// its owner back.
class FiniteTimer : public stage::Node {
  public:
    static constexpr int kRunning = 1;
    static constexpr int kFinished = 2;

    static FiniteTimer* create();

    // Copies conf, builds the bar and the label, then starts.
    virtual void prepare(const wwFTConf& conf);
    // The once-a-second comparison with the clock.
    virtual void check(float dt);
    // The countdown begins now.
    virtual void consume();
    virtual void start();
    virtual void stop();
    virtual void change2Status(int status);
    virtual stage::ProgressTimer* getProgressTimer();
    // The stored start time; 0 when never consumed or unreadable.
    virtual int64_t _read();
    virtual void _save(int64_t t);

    stage::Label* getLabel() const { return _label; }
    float getLength() const { return _length; }
    // "0h:mm:ss" of a number of seconds (hours below 10 as one digit after the leading zero).
    static std::string formatRemaining(int64_t seconds);

  protected:
    FiniteTimer() = default;

  private:
    void _addBar();
    // A start time after now (clock set back, damaged value) becomes now, so the time left never
    // exceeds the length.
    int64_t _startNotAfter(int64_t t0, int64_t now);

    wwFTConf _conf;
    stage::Label* _label = nullptr;        // child
    stage::ProgressTimer* _bar = nullptr;  // child, when configured
    float _length = 0.0f;                  // seconds
    Util* _util = nullptr;
};
