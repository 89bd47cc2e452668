// The report folder, replaced whole: a run writes a new folder beside it and swaps it in only when
// everything is written, so a browser never sees half a report and a failed run leaves the last
// good one as it was. A report folder lists the files its run wrote, and a run replaces a folder
// only when it holds nothing else: the tool deletes only what it wrote.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/shown_path.h"
#include "core/tool_error.h"
#include "preview/folder_lock.h"

namespace vestaro::tool {

// The pages of a report folder, and the dressing room's script. The wardrobe page and the dressing
// room are the folder's only pages when the wardrobe is written alone.
inline constexpr std::string_view reportIndexName = "index.html";
inline constexpr std::string_view wardrobePageName = "wardrobe.html";
inline constexpr std::string_view dressingRoomPageName = "dressing-room.html";
inline constexpr std::string_view dressingRoomScriptName = "dressing-room.js";
inline constexpr std::string_view reportGeneratorTag = R"(<meta name="generator" content="vestaro preview">)";
// The list of what a run wrote, in every report folder it writes.
inline constexpr std::string_view manifestName = ".vestaro-manifest";

// Names beside the report folder: "." + the report folder's name + one of these (+ random hex for
// the folders a run writes before and during the swap).
inline constexpr std::string_view newFolderInfix = ".vestaro-new-";
inline constexpr std::string_view oldFolderInfix = ".vestaro-old-";
inline constexpr std::string_view lockFileInfix = ".vestaro-lock";

// How long a run waits for another run on the same report folder before it refuses: a run within
// the tool's limits ends within 10 s, and a slow machine may take a few times that.
inline constexpr std::chrono::milliseconds reportLockPatience{30'000};

class ReportFolder {
public:
    // Takes the report folder for this run: waits for another run on it to end, puts back the
    // last report when a run was stopped in the middle of its swap, and removes what stopped runs
    // left beside it. `target` may be missing, an empty folder, or a folder a run wrote (a report,
    // or the pictures of an earlier version) holding nothing else; anything else throws ToolError
    // naming the first file that is not the report's; messages name it as `target.shown`.
    explicit ReportFolder(const ShownPath& target);
    ~ReportFolder();  // removes the new folder unless it was swapped in

    ReportFolder(const ReportFolder&) = delete;
    ReportFolder& operator=(const ReportFolder&) = delete;

    // Where the run writes; messages name it as the report folder it becomes.
    ShownPath staging() const { return {staging_, target_.shown}; }

    // Lists what the run wrote and puts the new folder in place of the target; the earlier report
    // is removed. Throws ToolError, leaving the earlier report in place, when it cannot. A run
    // stopped at any moment leaves the earlier or the new report in place, or the earlier one
    // beside it, where the next run puts it back.
    void swapIn();

    // Copies the report in place into the new folder, for a run that writes only its pages again
    // over the same pictures (a failed rebuild of --watch). Throws ToolError when it cannot.
    void carryOverEarlier();

private:
    ShownPath target_;
    std::unique_ptr<FolderLock> lock_;
    std::filesystem::path staging_;
    bool swapped_ = false;
};

}  // namespace vestaro::tool
