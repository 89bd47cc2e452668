/*
 * Loads a host adapter library with the platform loader and hands the engine's operation table to
 * its start function. The platform helpers open a library, look up a symbol and describe the last
 * loader error. startAdapter runs them in a fixed order: open the file, find vestaroAdapterStart,
 * confirm the host table symbol is exported, then call start. The library handle is never closed.
 */
#include "adapter_library.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vestaro::loaderhost {
namespace {

using AdapterStartFn = int (*)(const VestaroHostTable*);

#if defined(_WIN32)
void* openLibrary(const std::filesystem::path& path) { return LoadLibraryW(path.c_str()); }
void* lookUpIn(void* library, const char* name) {
    // GetProcAddress yields a function pointer, which cannot be cast portably to void*, so memcpy
    // copies its bits; the static_assert makes sure the sizes match.
    const FARPROC address = GetProcAddress(static_cast<HMODULE>(library), name);
    void* pointer = nullptr;
    static_assert(sizeof pointer == sizeof address);
    std::memcpy(&pointer, &address, sizeof pointer);
    return pointer;
}
std::string loaderError() { return "Windows error " + std::to_string(GetLastError()); }
#else
// Global scope, where the plug-in's dlsym(RTLD_DEFAULT, ...) finds the adapter's table.
void* openLibrary(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL); }
void* lookUpIn(void* library, const char* name) { return dlsym(library, name); }
std::string loaderError() {
    // dlerror gives null when no error is pending, hence the fallback text.
    const char* message = dlerror();
    return message != nullptr ? message : "no reason given";
}
#endif

}  // namespace

std::string startAdapter(const std::filesystem::path& adapterFile, const VestaroHostTable& engine) {
    const std::string shown = adapterFile.string();
    void* library = openLibrary(adapterFile);
    if (library == nullptr) return shown + ": the adapter cannot be loaded (" + loaderError() + ")";
    void* start = lookUpIn(library, "vestaroAdapterStart");
    if (start == nullptr) return shown + ": the adapter has no export \"vestaroAdapterStart\"";
    // Only the export's presence is checked; the table itself is not read here.
    if (lookUpIn(library, VESTARO_HOST_TABLE_SYMBOL) == nullptr)
        return shown + ": the adapter does not export \"" VESTARO_HOST_TABLE_SYMBOL "\"";
    AdapterStartFn startFn = nullptr;
    static_assert(sizeof startFn == sizeof start);
    // The same bit copy in reverse turns the looked-up address into the start function type.
    std::memcpy(&startFn, &start, sizeof startFn);
    // Any result other than 1, such as 0 or -1, counts as a refusal.
    if (startFn(&engine) != 1) return shown + ": vestaroAdapterStart refused the engine's operations";
    return {};
}

}  // namespace vestaro::loaderhost
