#pragma once

#include <string>

namespace lumivane {

// A shared library loaded while the program runs, for one that only some
// uses of the program need. Stays loaded until the process ends.
class SharedLibrary {
public:
    // Loads the library `soname` with all its symbols resolved now; throws
    // std::runtime_error with the system's reason when it cannot.
    explicit SharedLibrary(const std::string& soname);

    // The address of `name`; throws std::runtime_error when the library
    // has no such symbol.
    void* Symbol(const char* name) const;

private:
    std::string FName;
    void* FHandle;
};

} // namespace lumivane
