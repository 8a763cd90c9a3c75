/*
 * Thin wrappers over dlopen: symbol() opens the library and looks up the name, and isLoaded() asks
 * with RTLD_NOLOAD, so it never loads anything.
 */
#include "platform/qt/ProgramLibrary.h"

#include <dlfcn.h>

namespace ProgramLibrary {

void* symbol(const char* fileName, const char* symbol) {
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    return library ? dlsym(library, symbol) : nullptr;
}

bool isLoaded(const char* fileName) {
    return dlopen(fileName, RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

} // namespace ProgramLibrary
