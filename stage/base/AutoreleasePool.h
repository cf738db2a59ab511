#pragma once

#include <cstddef>
#include <vector>

namespace stage {

class Ref;

// Holds one reference of every autoreleased object until the director drains it at the end of the frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every held reference, also those added by destructors running during the drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }
    bool isClearing() const { return _clearing; }

  private:
    AutoreleasePool() = default;
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

}  // namespace stage
