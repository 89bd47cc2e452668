// A host adapter library as an engine's plug-in framework loads it: before the plug-in, into the
// process's global scope, and kept loaded until the process ends.
#pragma once

#include <filesystem>
#include <string>

#include "vestaro/host_binding.h"

namespace vestaro::loaderhost {

// Loads the adapter and calls its vestaroAdapterStart with the engine's operations. Returns an
// empty string on success, else what went wrong, naming the file. The library stays loaded.
std::string startAdapter(const std::filesystem::path& adapterFile, const VestaroHostTable& engine);

}  // namespace vestaro::loaderhost
