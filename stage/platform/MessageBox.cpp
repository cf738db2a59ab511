/*
 * Records each message and passes it to the installed presenter, if there is one. The presenter
 * and the records share one mutex, and show copies the presenter under that lock but calls or
 * posts it after release, so a presenter may call back into this class without a deadlock.
 */
#include "stage/platform/MessageBox.h"

#include <mutex>

#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

namespace stage {
namespace {

struct State {
    std::mutex mutex;
    MessageBox::Presenter presenter;
    std::vector<MessageBoxRecord> records;
};

// Allocated once and not deleted, so it stays usable while other static objects are destroyed at
// exit.
State& state() {
    static State* instance = new State();
    return *instance;
}

}  // namespace

void MessageBox::show(const std::string& message, const std::string& title) {
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().records.push_back({title, message});
        presenter = state().presenter;
    }
    log("message box: %s: %s", title.c_str(), message.c_str());
    if (!presenter) return;
    // The presenter builds nodes: only ever on the main thread.
    if (MainThreadQueue::getInstance().isMainThread())
        presenter(title, message);
    else
        MainThreadQueue::getInstance().post([presenter, title, message] { presenter(title, message); });
}

void MessageBox::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().presenter = std::move(presenter);
}

bool MessageBox::hasPresenter() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return static_cast<bool>(state().presenter);
}

std::vector<MessageBoxRecord> MessageBox::records() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().records;
}

void MessageBox::clearRecords() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // The presenter stays installed.
    state().records.clear();
}

}  // namespace stage
