/*
 * Loads a library with dlopen and looks up symbols in it, turning a failure into a
 * std::runtime_error with dlerror's text.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>
#include <stdexcept>

namespace lumivane {

namespace {

std::string LastError() {
    const char* error = ::dlerror();
    return error ? error : "unknown error";
}

} // namespace

SharedLibrary::SharedLibrary(const std::string& soname)
    : FName(soname), FHandle(::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!FHandle)
        throw std::runtime_error(LastError());
}

// Clears any older error first, so that LastError reports on this lookup.
void* SharedLibrary::Symbol(const char* name) const {
    ::dlerror();
    void* address = ::dlsym(FHandle, name);
    if (!address)
        throw std::runtime_error(FName + ": " + LastError());
    return address;
}

} // namespace lumivane
