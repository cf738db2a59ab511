/*
 * A vector of pointers that owns one reference per entry: adding retains, removing releases, and
 * moving or swapping hands references over without touching the counts. Null items are ignored on
 * the way in, so stored entries can be used without a check. Removal takes the entry out before
 * releasing it, since a release may delete the object and run code that uses this vector.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "stage/base/Ref.h"

namespace stage {

// A vector that holds one reference to each element (T derives from Ref).
template <typename T>
class RefVector {
  public:
    RefVector() = default;
    RefVector(std::initializer_list<T*> items) {
        for (T* item : items) pushBack(item);
    }
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new items before the old ones are released as it goes out of
            // scope, so items present in both survive.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector(RefVector&& other) noexcept { _items.swap(other._items); }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            // Releases the old items first; the other vector is left empty.
            clear();
            _items.swap(other._items);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        _items.push_back(item);
    }
    void insert(size_t index, T* item) {
        if (!item) return;
        item->retain();
        // An index past the end appends: index 9 in a vector of 3 inserts at 3.
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, _items.size())), item);
    }
    // Removes the first occurrence.
    void eraseObject(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return;
        // Only the reference of this one entry is given back; a duplicate keeps its own.
        _items.erase(it);
        item->release();
    }
    void erase(size_t index) {
        if (index >= _items.size()) return;
        T* item = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        std::vector<T*> items;
        items.swap(_items);  // a release may reach back into this vector
        for (T* item : items) item->release();
    }
    void swap(RefVector& other) { _items.swap(other._items); }

    // Throws std::out_of_range on a bad index, while front() and back() require a non-empty
    // vector.
    T* at(size_t index) const { return _items.at(index); }
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    bool contains(const T* item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // Loops must not add or remove items meanwhile, as that can invalidate the iterators.
    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }

  private:
    // Needed after copying raw pointers, which by itself takes no references.
    void retainAll() {
        for (T* item : _items) item->retain();
    }
    std::vector<T*> _items;
};

}  // namespace stage
