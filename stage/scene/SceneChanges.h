#pragma once

namespace stage {

// Whether anything that shows on screen changed since the director last looked: nodes note their
// changes of place, look and children here, so that a frame in which nothing ran and nothing changed
// need not be drawn again. Main thread only.
class SceneChanges {
  public:
    static void note() { _changed = true; }
    // True when something changed since the last call; clears it.
    static bool take() {
        bool changed = _changed;
        _changed = false;
        return changed;
    }

  private:
    static inline bool _changed = true;
};

}  // namespace stage
