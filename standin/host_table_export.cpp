#include "host_table_export.h"

extern "C" {
__attribute__((visibility("default"))) VestaroHostTable vestaroHostTable = {};
}

namespace vestaro::standin {

void publishHostTable(const VestaroHostTable& table) { vestaroHostTable = table; }

void withdrawHostTable() { vestaroHostTable = VestaroHostTable{}; }

}  // namespace vestaro::standin
