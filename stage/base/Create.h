#pragma once

#include <functional>

namespace stage {

// The body of every create() function: runs the initialiser of a newly allocated object and hands the
// object to the autorelease pool. When the initialiser fails the object is released, never deleted
// directly (the initialiser may already have handed out references, which keep it alive until they
// go), and nullptr comes back. The initialiser is a member function (protected ones too, named from
// the class's own create) or a callable that takes the object:
//     Title* Title::create(int mode) { return stage::makeAutoreleased(new Title(mode), &Title::init); }
//     Sprite* Sprite::create(const std::string& file) {
//         return stage::makeAutoreleased(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
//     }
template <typename T, typename Init>
T* makeAutoreleased(T* object, Init&& init) {
    if (!object) return nullptr;
    if (!std::invoke(std::forward<Init>(init), object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace stage
