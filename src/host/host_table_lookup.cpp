#include "host/host_table_lookup.h"

#if defined(_WIN32)
#include <windows.h>
// EnumProcessModules as kernel32's own entry (Windows 7 on), so that the module imports no DLL but
// kernel32 and msvcrt.
#undef PSAPI_VERSION
#define PSAPI_VERSION 2
#include <psapi.h>

#include <cstring>
#else
#include <dlfcn.h>
#endif

namespace vestaro {

#if defined(_WIN32)
namespace {

// Modules asked about beyond the game program; a process holds a few hundred at most.
constexpr DWORD moduleLimit = 1024;

const VestaroHostTable* exportedTable(HMODULE module) noexcept {
    if (module == nullptr) return nullptr;
    const FARPROC address = GetProcAddress(module, VESTARO_HOST_TABLE_SYMBOL);
    const VestaroHostTable* table = nullptr;
    static_assert(sizeof table == sizeof address);
    std::memcpy(&table, &address, sizeof table);
    return table;
}

}  // namespace

const VestaroHostTable* findHostTableInProcess() noexcept {
    // The game program first, as hosts built for Vestaro export it there.
    if (const VestaroHostTable* table = exportedTable(GetModuleHandleW(nullptr))) return table;
    // Then an engine's plug-in framework or an adapter it loaded earlier: the modules in the order
    // they were loaded. The list is read once, into a fixed array, as this runs while the
    // process's loader holds its lock.
    static HMODULE modules[moduleLimit];
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &needed)) return nullptr;
    const DWORD count = needed / sizeof(HMODULE) < moduleLimit ? needed / sizeof(HMODULE) : moduleLimit;
    for (DWORD i = 0; i < count; ++i)
        if (const VestaroHostTable* table = exportedTable(modules[i])) return table;
    return nullptr;
}
#else
const VestaroHostTable* findHostTableInProcess() noexcept {
    // The program and every library loaded into the global scope (linked, or opened with
    // RTLD_GLOBAL), in load order.
    return static_cast<const VestaroHostTable*>(dlsym(RTLD_DEFAULT, VESTARO_HOST_TABLE_SYMBOL));
}
#endif

}  // namespace vestaro
