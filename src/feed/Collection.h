#pragma once

#include "feed/FeedErrors.h"

#include <memory>
#include <string>
#include <vector>

namespace lumivane {

// An ordered collection that owns its elements. `Add` appends a new element
// and returns it; references stay valid while the collection lives.
template <typename T> class TOwnedCollection {
public:
    TOwnedCollection() = default;
    TOwnedCollection(const TOwnedCollection&) = delete;
    TOwnedCollection& operator=(const TOwnedCollection&) = delete;

    T& Add() { return *FItems.emplace_back(std::make_unique<T>()); }
    int Count() const { return static_cast<int>(FItems.size()); }

    T& operator[](int index) { return *FItems[CheckedIndex(index)]; }
    const T& operator[](int index) const { return *FItems[CheckedIndex(index)]; }

private:
    std::size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count())
            throw EListError("List index out of bounds (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }

    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace lumivane
