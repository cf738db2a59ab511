#pragma once

namespace stage {

// Reference-counted base of every engine object. A new object starts with one reference, owned by
// whoever created it; create() hands that reference to the autorelease pool.
class Ref {
  public:
    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the current autorelease pool, which releases it at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Objects constructed and not yet destroyed; leak tests compare it before and after a scene.
    static long liveObjectCount();

    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

  protected:
    Ref();

  private:
    unsigned _referenceCount = 1;
};

// Retains a value for the lifetime of a scope (for example while calling out to user code that may
// remove the object from its owner).
class RefGuard {
  public:
    explicit RefGuard(Ref* ref) : _ref(ref) {
        if (_ref) _ref->retain();
    }
    ~RefGuard() {
        if (_ref) _ref->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

  private:
    Ref* _ref;
};

}  // namespace stage
