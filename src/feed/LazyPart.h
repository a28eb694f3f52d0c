#pragma once

#include <memory>

namespace lumivane {

// An owned part of a model object that most feeds leave empty: it takes no storage until it is
// first written. Reading an absent part gives a shared default-made one, so readers see the
// defaults either way.
template <typename T> class LazyPart {
public:
    T& Get() {
        if (!FPart)
            FPart = std::make_unique<T>();
        return *FPart;
    }
    const T& Get() const { return FPart ? *FPart : Default(); }

private:
    static const T& Default() {
        static const T value;
        return value;
    }

    std::unique_ptr<T> FPart;
};

} // namespace lumivane
