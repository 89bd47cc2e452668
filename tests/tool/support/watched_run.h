// Runs the vestaro tool binary as its own process, without a shell, so that the run can be killed
// when it does not end and wait4 reports the tool's own peak memory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vestaro::tool {

struct WatchedRun {
    bool ended = false;      // false: killed after the watch's time ran out
    int exitStatus = -1;
    double seconds = 0;
    long peakKilobytes = 0;  // the tool's own peak resident set size
    std::string out;         // the first and the last megabyte of each stream
    std::string err;
};

// Runs the tool in `folder` with the arguments, standard input empty, and kills it when it has
// not ended after `watchSeconds`.
WatchedRun runWatched(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                      double watchSeconds);

// Runs the tool once for each list of arguments, all started at the same moment in `folder`.
std::vector<WatchedRun> runWatchedTogether(const std::filesystem::path& folder,
                                           const std::vector<std::vector<std::string>>& runs,
                                           double watchSeconds);

}  // namespace vestaro::tool
