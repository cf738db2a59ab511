/*
 * Saves the thread's source pointer, replaces it and restores it on destruction, so nested scopes
 * must end in reverse order.
 */
#include "scoped_random_source.h"

namespace korvel {

scoped_random_source::scoped_random_source(random_source& source) : _previous(random_source::installed()) {
    // Just the address is stored, so the source must outlive this object.
    random_source::installed() = &source;
}

scoped_random_source::~scoped_random_source() {
    random_source::installed() = _previous;
}

}  // namespace korvel
