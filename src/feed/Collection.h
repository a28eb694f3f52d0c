#pragma once

#include "feed/FeedErrors.h"

#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace lumivane {

// An ordered collection that owns its elements. `Add` appends a new element
// and returns it; references stay valid while the collection lives.
//
// Elements live in blocks of 1, 2, 4, 8 ... elements, so an empty collection
// allocates nothing and a large one costs one allocation per doubling rather
// than one per element (a feed may hold hundreds of thousands of items).
template <typename T> class TOwnedCollection {
public:
    TOwnedCollection() = default;
    TOwnedCollection(const TOwnedCollection&) = delete;
    TOwnedCollection& operator=(const TOwnedCollection&) = delete;
    ~TOwnedCollection() {
        for (std::size_t i = FCount; i > 0; --i)
            Slot(i - 1)->~T();
        for (std::size_t block = 0; block < FBlocks.size(); ++block)
            ::operator delete(FBlocks[block], std::align_val_t(alignof(T)));
    }

    T& Add() {
        if (std::size_t(1) << FBlocks.size() == FCount + 1) {
            FBlocks.reserve(FBlocks.size() + 1);
            FBlocks.push_back(static_cast<T*>(::operator new(
                sizeof(T) * (std::size_t(1) << FBlocks.size()), std::align_val_t(alignof(T)))));
        }
        T* added = new (Slot(FCount)) T();
        ++FCount;
        return *added;
    }
    int Count() const { return static_cast<int>(FCount); }

    T& operator[](int index) { return *Slot(CheckedIndex(index)); }
    const T& operator[](int index) const { return *Slot(CheckedIndex(index)); }

private:
    // Element i sits in block k = bit_width(i + 1) - 1, which holds 2^k elements.
    T* Slot(std::size_t index) const {
        const std::size_t position = index + 1;
        const std::size_t block = std::bit_width(position) - 1;
        return FBlocks[block] + (position - (std::size_t(1) << block));
    }

    std::size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count())
            throw EListError("List index out of bounds (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }

    std::vector<T*> FBlocks;
    std::size_t FCount = 0;
};

} // namespace lumivane
