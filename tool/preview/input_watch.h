// Watching a game's inputs for `vestaro preview --watch`: a poll of sizes and modification times,
// which works on every file system and platform, and a stop request from Ctrl-C.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vestaro::tool {

// A fingerprint of files and of every entry of folders: name, type, size and modification time,
// folded into one number, so a watch takes the same memory whatever the folders hold.
std::uint64_t inputFingerprint(const std::vector<std::filesystem::path>& files,
                               const std::vector<std::filesystem::path>& folders);

// Ctrl-C (and a termination request; on Windows also Ctrl-Break and closing the console) asks a
// watch to stop once the current run has ended, so that a report is never left half written.
class StopRequest {
public:
    StopRequest();   // installs the handlers
    ~StopRequest();  // restores the previous ones
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    bool requested() const;
    // Sleeps up to `milliseconds`, waking early on a stop request; gives requested().
    bool sleepFor(int milliseconds) const;

private:
    void (*previousInterrupt_)(int) = nullptr;
    void (*previousTerminate_)(int) = nullptr;
};

}  // namespace vestaro::tool
