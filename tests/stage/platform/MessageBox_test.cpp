/*
 * Checks that a message box is recorded and logged without a presenter, handed to the presenter
 * when one is set, and moved to the main thread when asked for on another. Records and presenter
 * are static and outlive a test, so the fixture clears them.
 */
#include "stage/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

namespace {

class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::MessageBox::clearRecords();
        stage::Log::addSink(logs);
    }
    // The presenters capture test locals by reference, so one left installed would point at dead
    // variables when a later test shows a box.
    void TearDown() override {
        stage::MessageBox::setPresenter(nullptr);
        stage::MessageBox::clearRecords();
        stage::Log::removeSink(logs);
    }
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
};

TEST_F(MessageBoxTest, HeadlessBoxesAreRecordedInOrderAndLogged) {
    stage::MessageBox::show("Sync success!", "APP_NAME");
    stage::MessageBox::show("", "Missing Coins added!");
    auto records = stage::MessageBox::records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title, "APP_NAME");
    EXPECT_EQ(records[0].message, "Sync success!");
    EXPECT_EQ(records[1].title, "Missing Coins added!");
    EXPECT_EQ(records[1].message, "");
    EXPECT_TRUE(logs->contains("message box: APP_NAME: Sync success!"));
}

TEST_F(MessageBoxTest, ThePresenterShowsTitleAndMessageAndTheBoxIsStillRecorded) {
    std::vector<std::pair<std::string, std::string>> shown;
    stage::MessageBox::setPresenter(
        [&](const std::string& title, const std::string& message) { shown.emplace_back(title, message); });
    EXPECT_TRUE(stage::MessageBox::hasPresenter());
    stage::MessageBox::show("You got a gift", "Brimvale");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Brimvale");
    EXPECT_EQ(shown[0].second, "You got a gift");
    EXPECT_EQ(stage::MessageBox::records().size(), 1u);
}

TEST_F(MessageBoxTest, ABoxAskedForOnAnotherThreadIsPresentedOnTheMainThread) {
    auto& queue = stage::MainThreadQueue::getInstance();
    // Drops tasks left by earlier tests and makes this thread the main one, so the drain below
    // runs just this box.
    queue.clear();
    queue.setMainThread(std::this_thread::get_id());
    bool onMain = false;
    int shown = 0;
    stage::MessageBox::setPresenter([&](const std::string&, const std::string&) {
        ++shown;
        onMain = queue.isMainThread();
    });
    // The join matters: show() has returned by the next line, so a count of 0 means the box was
    // queued, not merely late.
    std::thread([] { stage::MessageBox::show("Reward", "Brimvale"); }).join();
    EXPECT_EQ(shown, 0);
    queue.drain();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(onMain);
}

}  // namespace
