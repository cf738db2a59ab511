#pragma once

#include <cstdint>
#include <string>

#include "stage/labels/Label.h"

// A bitmap-font label showing a 64-bit amount that counts up to a larger amount over a short fixed
// time instead of jumping. Amounts never count down.
class BMFontEx : public stage::Label {
  public:
    static BMFontEx* create(int64_t value, const std::string& fntFile, bool dollar);

    // Shows value; counts up to it when animate is set and it is above the amount on screen.
    void update2Value(int64_t value, bool animate);
    // Switches the font; the value and text stay.
    void setFntFile(const std::string& fntFile);

    void _updateVar(float dt);
    void _stopVar(float dt);

    int64_t getCurrentValue() const { return _curValue; }
    int64_t getTargetValue() const { return _tarValue; }
    int64_t getStep() const { return _step; }
    bool isDollar() const { return _dollar; }

    ~BMFontEx() override;

  protected:
    BMFontEx() = default;

  private:
    bool _init(int64_t value, const std::string& fntFile, bool dollar);
    void _showValue();
    // Picks the per-frame step and the longest time a count of this difference may take.
    static void _pace(uint64_t difference, int64_t* step, float* duration);

    int64_t _curValue = 0;
    int64_t _tarValue = 0;
    int64_t _step = 0;
    bool _dollar = false;
};
