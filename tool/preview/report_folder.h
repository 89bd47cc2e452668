// The report folder, replaced whole: a run writes a new folder beside it and swaps it in only when
// everything is written, so a browser never sees half a report and a failed run leaves the last
// good one as it was.
#pragma once

#include <filesystem>
#include <string>

#include "core/tool_error.h"

namespace vestaro::tool {

// The pages of a report folder; either marks it as one the tool may replace. The wardrobe page is
// the folder's only page when it is written alone.
inline constexpr std::string_view reportIndexName = "index.html";
inline constexpr std::string_view wardrobePageName = "wardrobe.html";
inline constexpr std::string_view reportGeneratorTag = R"(<meta name="generator" content="vestaro preview">)";

// Names of the folders a run writes before the swap: "." + the report folder's name + one of these
// + random hex, beside the report folder.
inline constexpr std::string_view newFolderInfix = ".vestaro-new-";
inline constexpr std::string_view oldFolderInfix = ".vestaro-old-";

class ReportFolder {
public:
    // `target` may be missing, an empty folder, or a folder an earlier run wrote (a report, or the
    // party-<p>.png pictures of earlier versions); anything else throws ToolError, since the swap
    // would throw its files away. `shownTarget` is how messages name it.
    ReportFolder(const std::filesystem::path& target, const std::string& shownTarget);
    ~ReportFolder();  // removes the new folder unless it was swapped in

    ReportFolder(const ReportFolder&) = delete;
    ReportFolder& operator=(const ReportFolder&) = delete;

    // Where the run writes.
    const std::filesystem::path& staging() const { return staging_; }

    // Puts the new folder in place of the target; the earlier report is removed. Throws ToolError,
    // leaving the earlier report in place, when it cannot.
    void swapIn();

    // Copies the report in place into the new folder, for a run that writes only its pages again
    // over the same pictures (a failed rebuild of --watch). Throws ToolError when it cannot.
    void carryOverEarlier();

private:
    std::filesystem::path target_;
    std::string shownTarget_;
    std::filesystem::path staging_;
    bool swapped_ = false;
};

// Whether a folder may be replaced by a report: missing, empty, an earlier report or the pictures
// of an earlier version.
bool replaceableByReport(const std::filesystem::path& folder);

}  // namespace vestaro::tool
