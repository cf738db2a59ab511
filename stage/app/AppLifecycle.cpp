/*
 * Queues lifecycle events from other threads and runs them on the main thread. Posting and
 * clearing touch the queue only under the mutex; delivery takes the whole queue at once and calls
 * the matching application method for each event in posting order.
 */
#include "stage/app/AppLifecycle.h"

#include "stage/app/Application.h"

namespace stage {

AppLifecycle& AppLifecycle::getInstance() {
    static AppLifecycle lifecycle;
    return lifecycle;
}

void AppLifecycle::post(Event event) {
    std::lock_guard<std::mutex> lock(_mutex);
    _events.push_back(event);
}

void AppLifecycle::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _events.clear();
}

size_t AppLifecycle::deliver(Application* application) {
    // Swapping the queue out keeps the lock short: handlers run without it, so one that posts
    // again cannot deadlock on the non-recursive mutex. Its event waits for the next delivery.
    std::deque<Event> events;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        events.swap(_events);
    }
    for (Event event : events) {
        switch (event) {
            case Event::Pause:
                application->enterBackground();
                break;
            case Event::Resume:
                application->enterForeground();
                break;
            case Event::SurfaceLost:
                application->loseSurface();
                break;
            case Event::SurfaceReady:
                application->restoreSurface();
                break;
            case Event::LowMemory:
                application->lowMemory();
                break;
            case Event::BackKey:
                application->backKey();
                break;
        }
    }
    return events.size();
}

}  // namespace stage
