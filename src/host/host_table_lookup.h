// Where the plug-in finds its host's table: in the process that loaded it.
#pragma once

#include "vestaro/host_binding.h"

namespace vestaro {

// The object exported under VESTARO_HOST_TABLE_SYMBOL by the game program or, failing that, by the
// first other module loaded in the process that exports it; null when none does. Not validated.
const VestaroHostTable* findHostTableInProcess() noexcept;

}  // namespace vestaro
