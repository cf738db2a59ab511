#include "stage/base/Ref.h"

#include <atomic>

#include "stage/base/AutoreleasePool.h"
#include "stage/base/Log.h"

namespace stage {

namespace {
std::atomic<long> g_liveObjects{0};
}

Ref::Ref() {
    ++g_liveObjects;
}

Ref::~Ref() {
    --g_liveObjects;
}

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    if (_referenceCount == 0) {
        // Releasing a dead object is a double release; report it instead of corrupting the heap twice.
        log("ref: release of an object without references; balance every retain with one release");
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

long Ref::liveObjectCount() {
    return g_liveObjects.load();
}

}  // namespace stage
