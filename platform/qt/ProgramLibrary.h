#pragma once

// The program's own libraries, loaded at run time from beside the program file (found through
// the program's run path): Qt PDF and Qt Print Support come with them, and are loaded only when
// they are needed, not at start.
namespace ProgramLibrary {

// The entry point `symbol` of the library `fileName`, loading the library first when it is not
// loaded yet; null when the library cannot be loaded or lacks the symbol.
void* symbol(const char* fileName, const char* symbol);

// Whether the library is loaded already.
bool isLoaded(const char* fileName);

} // namespace ProgramLibrary
