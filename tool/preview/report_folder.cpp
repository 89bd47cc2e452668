#include "preview/report_folder.h"
#include "utf8_path.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <regex>
#include <system_error>

#include "file_bytes.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

fs::path besideTarget(const fs::path& target, std::string_view infix) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return target.parent_path() / common::utf8Path("." + common::utf8Text(target.filename()) + std::string(infix) + suffix);
}

// A page the tool wrote is a few hundred kilobytes; the limit only keeps a stranger's file from
// being read whole.
constexpr std::uintmax_t maxEarlierPageBytes = std::uintmax_t{16} << 20;

// Its page is a regular file (a FIFO in its place would block the read) whose start names the tool.
bool isEarlierReport(const fs::path& folder) {
    const common::FileRead index = common::readRegularFile(folder / reportIndexName, maxEarlierPageBytes);
    return index.ok() &&
           std::string_view(index.bytes).substr(0, 1024).find(reportGeneratorTag) != std::string_view::npos;
}

// Earlier versions wrote party-<p>.png files and nothing else.
bool holdsOnlyEarlierPictures(const fs::path& folder) {
    static const std::regex earlierPicture("party-[0-3]\\.png");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (!entry->is_regular_file(error) ||
            !std::regex_match(entry->path().filename().string(), earlierPicture))
            return false;
    return !error;
}

// A run killed before its swap leaves its new folder (and, killed inside the swap, the earlier
// report moved aside) beside the target; nothing else would ever remove them.
void removeStaleFolders(const fs::path& target) {
    const std::string name = target.filename().string();
    std::error_code error;
    for (fs::directory_iterator entry(target.parent_path().empty() ? "." : target.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string found = entry->path().filename().string();
        for (const std::string_view infix : {newFolderInfix, oldFolderInfix}) {
            const std::string prefix = "." + name + std::string(infix);
            if (found.size() != prefix.size() + 16 || found.rfind(prefix, 0) != 0) continue;
            if (found.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos) continue;
            std::error_code ignored;
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
                fs::remove_all(entry->path(), ignored);
        }
    }
}

}  // namespace

bool replaceableByReport(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (status.type() == fs::file_type::not_found) return true;
    if (status.type() != fs::file_type::directory) return false;
    return isEarlierReport(folder) || holdsOnlyEarlierPictures(folder);
}

ReportFolder::ReportFolder(const fs::path& target, const std::string& shownTarget)
    : target_(target), shownTarget_(shownTarget) {
    // "out/" names the folder "out".
    if (!target_.has_filename()) target_ = target_.parent_path();
    if (!replaceableByReport(target_)) {
        std::error_code error;
        const fs::file_type type = fs::symlink_status(target_, error).type();
        throw ToolError(shownTarget_ + ": " +
                        (type == fs::file_type::directory
                             ? "this folder holds files that are not a vestaro report, and the "
                               "report replaces its folder whole"
                         : type == fs::file_type::symlink ? "this is a link, not a folder"
                                                          : "this is not a folder") +
                        "; pass a new or empty folder with --out");
    }
    std::error_code error;
    fs::create_directories(target_.parent_path(), error);
    if (!error) removeStaleFolders(target_);
    if (!error) {
        staging_ = besideTarget(target_, newFolderInfix);
        fs::create_directory(staging_, error);
    }
    if (error) {
        staging_.clear();
        throw ToolError(shownTarget_ + ": cannot create the output folder (" + error.message() +
                        "); pass another folder with --out");
    }
}

ReportFolder::~ReportFolder() {
    if (swapped_ || staging_.empty()) return;
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
}

void ReportFolder::swapIn() {
    std::error_code error;
    const bool earlier = fs::symlink_status(target_, error).type() != fs::file_type::not_found;
    fs::path old;
    if (earlier) {
        old = besideTarget(target_, oldFolderInfix);
        fs::rename(target_, old, error);
        if (error)
            throw ToolError(shownTarget_ + ": cannot move the earlier report aside (" +
                            error.message() + "); close programs that use it, or pass another "
                            "folder with --out");
    }
    fs::rename(staging_, target_, error);
    if (error) {
        std::error_code ignored;
        if (earlier) fs::rename(old, target_, ignored);
        throw ToolError(shownTarget_ + ": cannot put the new report in place (" + error.message() +
                        "); pass another folder with --out");
    }
    swapped_ = true;
    if (earlier) {
        std::error_code ignored;
        fs::remove_all(old, ignored);
    }
}

}  // namespace vestaro::tool
