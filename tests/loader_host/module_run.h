// One run of the module as a host drives it, with a check at every step.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace vestaro::loaderhost {

// Loads the module file, binds the host table, plays the test game in the current directory
// (start-up, scene codes 1, 2, 2, 2, 5, 2, 2, the comment "vestaro_update") and writes the party's
// pose images to `dumpFile`. Reports each failed check on `log` and a summary line at the end.
// Returns the number of failed checks; the dump is written only when the module ran.
int runModule(const std::filesystem::path& moduleFile, const std::filesystem::path& dumpFile,
              std::ostream& log);

}  // namespace vestaro::loaderhost
