// The host table as the program exports it: the module finds it by name in the process when it is
// loaded, so it must be filled before the module is loaded.
#pragma once

#include "vestaro/host_binding.h"

namespace vestaro::loaderhost {

void publishHostTable(const VestaroHostTable& table);

}  // namespace vestaro::loaderhost
