#pragma once

#include <string>
#include <vector>

#include "stage/base/Ref.h"

namespace stage {

class SpriteFrame;

// A list of sprite frames with delay units, a delay per unit, a loop count and whether the sprite
// gets its original frame back at the end.
class Animation : public Ref {
  public:
    struct Frame {
        SpriteFrame* spriteFrame;  // retained by the animation
        float delayUnits;
    };

    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // A frame showing the whole image; a missing file adds the placeholder frame.
    void addSpriteFrameWithFile(const std::string& filename);

    const std::vector<Frame>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops > 0 ? loops : 1; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const;
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }  // one loop

    Animation* clone() const;
    ~Animation() override;

  private:
    Animation() = default;
    std::vector<Frame> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace stage
