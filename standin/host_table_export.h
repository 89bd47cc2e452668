// The host table as the executable exports it, under the binding's symbol name, so that a plug-in
// module binds to it when it is loaded.
#pragma once

#include "vestaro/host_binding.h"

extern "C" {
// Exported from the executable (see host_exports.list); the module looks it up at load.
extern VestaroHostTable vestaroHostTable;
}

namespace vestaro::standin {

// Copies the table into the exported one. Call it before loading the module, which binds at load,
// and keep the table's host alive until the module is unloaded.
void publishHostTable(const VestaroHostTable& table);

// Empties the exported table, so that a module loaded afterwards binds to nothing.
void withdrawHostTable();

}  // namespace vestaro::standin
