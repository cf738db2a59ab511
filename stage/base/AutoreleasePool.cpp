/*
 * Keeps a list of objects that are each owed one release, and pays them all in clear(). An object
 * added twice is released twice, so each add must bring its own reference.
 */
#include "stage/base/AutoreleasePool.h"

#include <algorithm>

#include "stage/base/Ref.h"

namespace stage {

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects may still be released while the process exits.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) _objects.push_back(object);
}

void AutoreleasePool::clear() {
    _clearing = true;
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        // Emptying the member first lets a destructor call addObject() without disturbing the
        // loop; the outer loop picks up such late entries.
        batch.swap(_objects);
        for (Ref* object : batch) object->release();
    }
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace stage
