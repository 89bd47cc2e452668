#include "host_table_export.h"

// Exported from the executable: from a .exe through its export table, from an ELF program through
// its dynamic symbol table (the build adds the linker option that puts it there).
#if defined(_WIN32)
#define VESTARO_HOST_EXPORT __declspec(dllexport)
#else
#define VESTARO_HOST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
VESTARO_HOST_EXPORT VestaroHostTable vestaroHostTable = {};
}

namespace vestaro::loaderhost {

void publishHostTable(const VestaroHostTable& table) { vestaroHostTable = table; }

}  // namespace vestaro::loaderhost
