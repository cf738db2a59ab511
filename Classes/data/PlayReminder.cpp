#include "data/PlayReminder.h"

#include <iterator>

#include "data/PlaySession.h"
#include "stage/platform/UserDefault.h"

namespace {

constexpr double kSecondsPerMinute = 60;

bool isChoice(int minutes) {
    for (int choice : PlayReminder::kChoices) {
        if (choice == minutes) return true;
    }
    return false;
}

}  // namespace

int PlayReminder::minutes() {
    const int stored = stage::UserDefault::getInstance()->getIntegerForKey(kKey, 0);
    return isChoice(stored) ? stored : 0;
}

void PlayReminder::setMinutes(int minutes) {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    defaults->setIntegerForKey(kKey, isChoice(minutes) ? minutes : 0);
    defaults->flush();
    shown();
}

int PlayReminder::nextChoice(int minutes) {
    for (size_t i = 0; i < std::size(kChoices); ++i) {
        if (kChoices[i] == minutes) return kChoices[(i + 1) % std::size(kChoices)];
    }
    return kChoices[0];
}

bool PlayReminder::due() {
    const int every = minutes();
    if (every == 0) return false;
    PlaySession& session = PlaySession::instance();
    return session.playedSeconds() - session.reminderFrom() >= every * kSecondsPerMinute;
}

void PlayReminder::shown() {
    PlaySession& session = PlaySession::instance();
    session.setReminderFrom(session.playedSeconds());
}
