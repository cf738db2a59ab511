#pragma once

#include <string>

#include "stage/events/EventCustom.h"

// Tells the game scene which post-spin job is due now.
class SOHEvent : public stage::EventCustom {
  public:
    enum EventCode {
        SHOW_FIVEAKIND = 0,
        SHOW_MEAGAWIN = 1,
        SHOW_FREESPIN = 2,
        SHOW_LEVELUP = 3,
        SHOW_BONUSGAME = 4,
        SPIN_AUTO = 5,
        SPIN_FS = 6,
        STOP_AUTOSPIN = 7,
        STOP_FREESPIN = 8,
        STOP_NORMALSPIN = 9,
        PUZZLE_PAUSE = 10,  // has no text of its own: it reads "unknown event"
        SOH_OVER = 11,      // never posted
    };

    static const std::string EVENT_NAME;

    explicit SOHEvent(int code);

    int getCode() const { return _code; }
    const std::string& getText() const { return _text; }

    // The text logged for a code; "unknown event" for codes without a name.
    static std::string textOf(int code);

  private:
    int _code;
    std::string _text;
};
