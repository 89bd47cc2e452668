// One run of the module as a host drives it, with a check at every step.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>

#include "vestaro/host_binding.h"

namespace vestaro::loaderhost {

// Puts the filled host table where the module will find it, before the module is loaded; false,
// with the cause on the log, when it cannot.
using HostTablePublisher = std::function<bool(const VestaroHostTable& table, std::ostream& log)>;

// Publishes the host table, loads the module file, plays the test game in the current directory
// (start-up, scene codes 1, 2, 2, 2, 5, 2, 2, the comment "vestaro_update") and writes the party's
// pose images to `dumpFile`. Reports each failed check on `log` and a summary line at the end.
// Returns the number of failed checks; the dump is written only when the module ran.
int runModule(const std::filesystem::path& moduleFile, const std::filesystem::path& dumpFile,
              std::ostream& log, const HostTablePublisher& publish);

}  // namespace vestaro::loaderhost
