/*
 * Covers the event that reports what follows a spin and the listener that delivers it. Event codes
 * map to fixed texts, and the events share one name, which is also the listener's ID, so the
 * dispatcher can match them. A listener is usable only with both a handler and a callback, and a
 * clone has to carry both over.
 */
#include "games/SOHEvent.h"

#include <gtest/gtest.h>

#include "games/SOHEventListenr.h"
#include "games/SpinOverHandler.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"
#include "stage/testing/Harness.h"

namespace {

TEST(SOHEvent, TextsFollowTheCodeTable) {
    const char* const texts[] = {"SHOW_FIVEAKIND", "SHOW_MEAGAWIN",   "SHOW_FREESPIN", "SHOW_LEVELUP",
                                 "SHOW_BONUSGAME", "SPIN_AUTO",       "SPIN_FS",       "STOP_AUTOSPIN",
                                 "STOP_FREESPIN",  "STOP_NORMALSPIN", "unknown event", "SOH_OVER"};
    // Code 10 has no text of its own, so the table holds the fallback there, between
    // STOP_NORMALSPIN at 9 and SOH_OVER at 11.
    for (int code = 0; code < 12; ++code) {
        SOHEvent event(code);
        EXPECT_EQ(event.getCode(), code);
        EXPECT_EQ(event.getText(), texts[code]) << code;
        EXPECT_EQ(event.getEventName(), "__spin__over__handler");
    }
    EXPECT_EQ(SOHEvent(12).getText(), "unknown event");
    EXPECT_EQ(SOHEvent(-1).getText(), "unknown event");
}

TEST(SOHEventListenr, ForwardsEventsAndClonesWithTheSameHandlerAndCallback) {
    stage::testing::Harness harness;
    EXPECT_EQ(SOHEventListenr::LISTENER_ID, "__spin__over__handler");
    SpinOverHandler* handler = SpinOverHandler::create();
    std::vector<int> codes;
    SOHEventListenr* listener =
        SOHEventListenr::create(handler, [&codes](SOHEvent* e) { codes.push_back(e->getCode()); });
    ASSERT_TRUE(listener->checkAvailable());
    EXPECT_EQ(listener->getListenerID(), SOHEventListenr::LISTENER_ID);

    SOHEventListenr* copy = listener->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getHandler(), handler);
    EXPECT_TRUE(copy->checkAvailable());

    auto* dispatcher = harness.director()->getEventDispatcher();
    // Only the copy is registered, so the recorded code proves that the clone kept the callback.
    dispatcher->addEventListenerWithFixedPriority(copy, 1);
    SOHEvent event(SOHEvent::SPIN_FS);
    dispatcher->dispatchEvent(&event);
    EXPECT_EQ(codes, std::vector<int>{SOHEvent::SPIN_FS});
    dispatcher->dispatchCustomEvent(SOHEventListenr::LISTENER_ID);  // no code: ignored
    EXPECT_EQ(codes.size(), 1u);
    // The callback refers to codes, which is destroyed before the harness, so the copy must not
    // stay registered.
    dispatcher->removeEventListener(copy);
}

TEST(SOHEventListenr, NeedsBothHandlerAndCallback) {
    stage::testing::Harness harness;
    EXPECT_FALSE(SOHEventListenr::create(nullptr, [](SOHEvent*) {})->checkAvailable());
    EXPECT_FALSE(SOHEventListenr::create(SpinOverHandler::create(), nullptr)->checkAvailable());
}

}  // namespace
