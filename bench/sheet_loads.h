// Which sheet files one wardrobe pass has the host load, as the host saw the requests.
#pragma once

#include <string>
#include <vector>

#include "vestaro/host_binding.h"

namespace vestaro::bench {

// Runs applyWardrobe once over the bound host's game with every picture load recorded, and gives
// the files in the order they were loaded, repeats included. `host` is bound again afterwards.
std::vector<std::string> sheetFilesOfOnePass(const VestaroHostTable& host);

}  // namespace vestaro::bench
