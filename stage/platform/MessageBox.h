#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stage {

struct MessageBoxRecord {
    std::string title;
    std::string message;
};

// A platform message box with an OK button; it never blocks the caller. Every box is recorded (tests
// read the record); the runtime installs a presenter that shows it in the game on the desktop, and
// none when headless.
class MessageBox {
  public:
    using Presenter = std::function<void(const std::string& title, const std::string& message)>;

    // Any thread; the presenter always runs on the main thread.
    static void show(const std::string& message, const std::string& title);

    static void setPresenter(Presenter presenter);  // empty: record only
    static bool hasPresenter();

    static std::vector<MessageBoxRecord> records();
    static void clearRecords();
};

}  // namespace stage
