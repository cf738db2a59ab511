#pragma once

#include "stage/base/Ref.h"
#include "stage/base/Vec2.h"

namespace stage {

// One finger (or the mouse) from touch-down to touch-up; locations are design points, y up.
class Touch : public Ref {
  public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location);

  private:
    Touch(int id, const Vec2& location)
        : _id(id), _location(location), _previous(location), _start(location) {}
    int _id;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

}  // namespace stage
