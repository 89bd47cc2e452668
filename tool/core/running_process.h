// Whether a process still runs, by its id: a file named after the process that writes it belongs
// to nobody once that process has ended.
#pragma once

#include <cstdint>

namespace vestaro::tool {

std::uint64_t thisProcessId();

// False when no process has the id now (0 is never a run's). A process of another user, or one that
// cannot be asked, counts as running: what it may own is left alone.
bool processRunning(std::uint64_t id);

}  // namespace vestaro::tool
