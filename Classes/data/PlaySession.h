#pragma once

#include <cstdint>
#include <functional>

// This run of the game as the player lives it: the time played in the foreground since the game was
// started (time in the background does not count) and the coins won or lost playing in it, from the
// ledger. The clock is a steady count of seconds; tests set their own.
class PlaySession {
  public:
    using Clock = std::function<double()>;

    static PlaySession& instance();

    // A new session from now: no time played, the ledger's entries from the next one on. At launch,
    // and in tests after setClock.
    void start();
    void setClock(Clock clock);
    void enterBackground();
    void enterForeground();

    double playedSeconds() const;
    // The ledger's entries of the session come after this seq.
    int64_t firstSeq() const { return _firstSeq; }
    // The sum of the coins of the session's ledger entries that were won or lost playing.
    int64_t coinsWonOrLost() const;

    // When the play-time reminder last counted from (seconds played).
    double reminderFrom() const { return _reminderFrom; }
    void setReminderFrom(double played) { _reminderFrom = played; }

  private:
    PlaySession();

    Clock _clock;
    double _startedAt = 0;
    double _backgroundSince = 0;
    double _background = 0;  // seconds spent in the background so far
    bool _inBackground = false;
    int64_t _firstSeq = 0;
    double _reminderFrom = 0;
};
