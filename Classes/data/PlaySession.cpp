#include "data/PlaySession.h"

#include <chrono>

#include "data/Ledger.h"
#include "data/LedgerWords.h"

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PlaySession& PlaySession::instance() {
    static PlaySession session;
    return session;
}

PlaySession::PlaySession() : _clock(steadySeconds) {
    _startedAt = _clock();
}

void PlaySession::start() {
    _startedAt = _clock();
    _background = 0;
    _inBackground = false;
    _reminderFrom = 0;
    std::optional<LedgerEntry> last = Ledger::last();
    _firstSeq = last ? last->seq : 0;
}

void PlaySession::setClock(Clock clock) {
    _clock = clock ? std::move(clock) : Clock(steadySeconds);
    start();
}

void PlaySession::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    _backgroundSince = _clock();
}

void PlaySession::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    _background += _clock() - _backgroundSince;
}

double PlaySession::playedSeconds() const {
    const double now = _clock();
    const double away = _background + (_inBackground ? now - _backgroundSince : 0);
    const double played = now - _startedAt - away;
    return played > 0 ? played : 0;
}

int64_t PlaySession::coinsWonOrLost() const {
    int64_t sum = 0;
    for (const LedgerEntry& entry : Ledger::since(_firstSeq)) {
        if (LedgerWords::isPlay(entry.reason)) sum += entry.chips;
    }
    return sum;
}
