/*
 * Gives a custom event its job code and a log text worked out once at construction. All codes
 * share one event name, so receivers tell them apart by getCode.
 */
#include "games/SOHEvent.h"

const std::string SOHEvent::EVENT_NAME = "__spin__over__handler";

SOHEvent::SOHEvent(int code) : stage::EventCustom(EVENT_NAME), _code(code), _text(textOf(code)) {}

std::string SOHEvent::textOf(int code) {
    switch (code) {
        case SHOW_FIVEAKIND:
            return "SHOW_FIVEAKIND";
        case SHOW_MEAGAWIN:
            return "SHOW_MEAGAWIN";
        case SHOW_FREESPIN:
            return "SHOW_FREESPIN";
        case SHOW_LEVELUP:
            return "SHOW_LEVELUP";
        case SHOW_BONUSGAME:
            return "SHOW_BONUSGAME";
        case SPIN_AUTO:
            return "SPIN_AUTO";
        case SPIN_FS:
            return "SPIN_FS";
        case STOP_AUTOSPIN:
            return "STOP_AUTOSPIN";
        case STOP_FREESPIN:
            return "STOP_FREESPIN";
        case STOP_NORMALSPIN:
            return "STOP_NORMALSPIN";
        case SOH_OVER:
            return "SOH_OVER";
        // The constructor takes any int, so 42 is accepted and reads the same. A new code needs
        // its own case to be named in logs.
        default:
            return "unknown event";
    }
}
