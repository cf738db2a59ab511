#pragma once

#include <string>
#include <vector>

namespace stage {
class Sprite;
}

namespace korvel {

// The few display and sound services the machine view needs from the game's utilities, kept here so
// that the view builds on its own. Same behaviour: sounds by short name, frame animations by name.
class ViewSupport {
  public:
    // Width of the layout area every measure of the machine is given in.
    static constexpr float kLayoutWidth = 1920.f;

    // Plays name + ".mp3"; the effect id, 0 when none.
    static unsigned playEffect(const std::string& name, bool loop = false);
    static void stopEffect(unsigned id);
    // A sprite showing the first frame and looping over all of them, delay seconds each. Frames
    // that are not loaded are left out; with none at all the sprite shows the placeholder.
    static stage::Sprite* createLoopingFrameSprite(const std::vector<std::string>& frames, float delay);

  private:
    ViewSupport() = default;
};

}  // namespace korvel
