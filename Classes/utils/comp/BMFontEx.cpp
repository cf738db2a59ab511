/*
 * Counts an amount up with two timers: a repeating update adds a fixed step, and a one-shot stop
 * puts the target on screen when the time is up. Either one leaves the current amount equal to the
 * target. Step and time depend only on the size of the difference, so a large count usually ends
 * in a jump. The text is rebuilt from the current amount after each change.
 */
#include "utils/comp/BMFontEx.h"

#include "stage/base/Create.h"
#include "utils/Util.h"

namespace {
const char* const kUpdateKey = "_updateVar";
const char* const kStopKey = "_stopVar";
}  // namespace

BMFontEx* BMFontEx::create(int64_t value, const std::string& fntFile, bool dollar) {
    return stage::makeAutoreleased(new BMFontEx(),
                                   [&](BMFontEx* label) { return label->_init(value, fntFile, dollar); });
}

bool BMFontEx::_init(int64_t value, const std::string& fntFile, bool dollar) {
    if (!stage::Label::init()) return false;
    _curValue = value;
    _tarValue = value;
    _dollar = dollar;
    // A missing font is logged by the label; the amount is kept and shows once a font is set.
    setBMFontFilePath(fntFile, stage::Vec2(0, 0));
    setMaxLineWidth(0);
    _showValue();
    return true;
}

void BMFontEx::update2Value(int64_t value, bool animate) {
    if (value == _curValue) return;
    _tarValue = value;
    if (_tarValue < _curValue || !animate) {
        // _stopVar doubles as the immediate jump. It copies _tarValue, so the target has to be
        // assigned before this call.
        _stopVar(0);
        return;
    }
    // _curValue is not reset, so a count interrupted here goes on from the amount it had reached.
    unscheduleAllCallbacks();
    stopAllActions();
    // For a difference of 5000 the step is 11 and the time 1.5 s; at 60 frames a second that adds
    // about 990, and _stopVar supplies the rest.
    float duration = 0;
    // Unsigned, so the difference of any two amounts fits.
    _pace(static_cast<uint64_t>(_tarValue) - static_cast<uint64_t>(_curValue), &_step, &duration);
    schedule([this](float dt) { _updateVar(dt); }, kUpdateKey);
    scheduleOnce([this](float dt) { _stopVar(dt); }, duration, kStopKey);
}

void BMFontEx::_pace(uint64_t difference, int64_t* step, float* duration) {
    if (difference <= 100) {
        *step = 1;
        *duration = 0.5f;
    } else if (difference <= 1000) {
        *step = 3;
        *duration = 1.0f;
    } else if (difference <= 10000) {
        *step = 11;
        *duration = 1.5f;
    } else if (difference <= 100000) {
        *step = 111;
        *duration = 2.0f;
    } else {
        *step = 1111;
        *duration = 2.0f;
    }
}

void BMFontEx::_updateVar(float) {
    // Compared as a remaining distance so that amounts near the 64-bit limit cannot overflow.
    if (static_cast<uint64_t>(_tarValue) - static_cast<uint64_t>(_curValue) <= static_cast<uint64_t>(_step)) {
        _curValue = _tarValue;
        unschedule(kUpdateKey);
    } else {
        _curValue += _step;
    }
    _showValue();
}

void BMFontEx::_stopVar(float) {
    unschedule(kUpdateKey);
    _curValue = _tarValue;
    _showValue();
}

void BMFontEx::setFntFile(const std::string& fntFile) {
    setBMFontFilePath(fntFile, stage::Vec2(0, 0));
}

void BMFontEx::_showValue() {
    setString(Util::formatMoney2(_curValue, _dollar));
}

BMFontEx::~BMFontEx() = default;
