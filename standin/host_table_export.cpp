#include "host_table_export.h"

// Exported from the executable: from a .exe through its export table, where the module finds it
// with GetProcAddress; from an ELF program through its dynamic symbol table.
#if defined(_WIN32)
#define VESTARO_HOST_EXPORT __declspec(dllexport)
#else
#define VESTARO_HOST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
VESTARO_HOST_EXPORT VestaroHostTable vestaroHostTable = {};
}

namespace vestaro::standin {

void publishHostTable(const VestaroHostTable& table) { vestaroHostTable = table; }

void withdrawHostTable() { vestaroHostTable = VestaroHostTable{}; }

}  // namespace vestaro::standin
