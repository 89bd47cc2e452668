#include "preview/report_folder.h"
#include "utf8_path.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <system_error>
#include <vector>

#include "file_bytes.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

// The first line of a manifest; the lines after it are "folder <path>" and "file <size> <path>",
// paths relative to the report folder with "/" between names.
constexpr std::string_view manifestHeader = "vestaro report manifest 1";
// Far more than a report's few dozen lines: a longer one is not ours.
constexpr std::uintmax_t maxManifestBytes = 1 << 20;

// With "/" between names, as the manifest holds them.
std::string utf8(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// A name beside the target: "." + its name + `infix` + `suffix`. Built as UTF-8, since a folder's
// name need not fit the code page a Windows path converts to.
fs::path besideTarget(const fs::path& target, std::string_view infix, const std::string& suffix) {
    return target.parent_path() / common::utf8Path("." + utf8(target.filename()) + std::string(infix) + suffix);
}

fs::path besideTarget(const fs::path& target, std::string_view infix) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return besideTarget(target, infix, suffix);
}

// The entries of a folder by name; none when it cannot be listed.
std::vector<fs::directory_entry> entriesOf(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(*entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

fs::file_type typeOf(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.symlink_status(error).type();
}

// What a folder holds: the files and folders a run wrote (folders after what they hold), and the
// first entry no run wrote, by name.
struct Contents {
    std::vector<fs::path> written;
    std::optional<std::string> foreign;  // relative to the folder
    bool changed = false;                // the foreign entry is a listed file of another size
};

void noteForeign(Contents& contents, const std::string& relative, bool changed = false) {
    if (contents.foreign) return;
    contents.foreign = relative;
    contents.changed = changed;
}

struct Manifest {
    std::set<std::string> folders;
    std::map<std::string, std::uintmax_t> files;
};

std::optional<Manifest> readManifest(const fs::path& folder) {
    std::string text;
    std::string problem;
    if (!common::readFileBytes(folder / manifestName, maxManifestBytes, text, problem)) return std::nullopt;
    Manifest manifest;
    std::size_t at = 0;
    bool header = true;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (header) {
            if (line != manifestHeader) return std::nullopt;
            header = false;
        } else if (line.starts_with("folder ")) {
            manifest.folders.insert(line.substr(7));
        } else if (line.starts_with("file ")) {
            const std::size_t space = line.find(' ', 5);
            std::uintmax_t size = 0;
            const char* digits = line.data() + 5;
            const char* sizeEnd = line.data() + (space == std::string::npos ? line.size() : space);
            const auto [stop, failure] = std::from_chars(digits, sizeEnd, size);
            if (space == std::string::npos || failure != std::errc() || stop != sizeEnd) return std::nullopt;
            manifest.files[line.substr(space + 1)] = size;
        } else {
            return std::nullopt;
        }
    }
    if (header) return std::nullopt;
    return manifest;
}

void surveyListed(const fs::path& folder, const std::string& prefix, const Manifest& manifest,
                  Contents& contents) {
    for (const fs::directory_entry& entry : entriesOf(folder)) {
        const std::string relative = prefix + utf8(entry.path().filename());
        if (relative == manifestName) continue;
        const fs::file_type type = typeOf(entry);
        if (type == fs::file_type::directory && manifest.folders.contains(relative)) {
            surveyListed(entry.path(), relative + "/", manifest, contents);
            contents.written.push_back(entry.path());
            continue;
        }
        const auto listed = manifest.files.find(relative);
        if (type == fs::file_type::regular && listed != manifest.files.end()) {
            std::error_code error;
            if (fs::file_size(entry.path(), error) == listed->second && !error) {
                contents.written.push_back(entry.path());
                continue;
            }
            noteForeign(contents, relative, true);
            continue;
        }
        noteForeign(contents, relative);
    }
}

// A page the tool wrote is a few hundred kilobytes; the limit only keeps a stranger's file from
// being read whole.
constexpr std::uintmax_t maxEarlierPageBytes = std::uintmax_t{16} << 20;

// The page is a regular file (a FIFO in its place would block the read) whose start names the tool.
bool isEarlierPage(const fs::path& index) {
    const common::FileRead page = common::readRegularFile(index, maxEarlierPageBytes);
    return page.ok() &&
           std::string_view(page.bytes).substr(0, 1024).find(reportGeneratorTag) != std::string_view::npos;
}

// A folder of a version that wrote no manifest: only the files such a report holds, a page that
// says it is a report, and at most one picture per party position; or the party-<p>.png pictures
// of the first versions.
void surveyEarlier(const fs::path& folder, Contents& contents) {
    static const std::regex firstPicture("party-[0-3]\\.png");
    static const std::regex heroPicture("([0-3])-.+\\.png");
    static const std::regex pagePicture("[0-3]-(every-layer|own)\\.png");
    std::error_code error;
    const bool page = fs::symlink_status(folder / reportIndexName, error).type() == fs::file_type::regular &&
                      isEarlierPage(folder / reportIndexName);
    std::set<std::string> positions;
    for (const fs::directory_entry& entry : entriesOf(folder)) {
        const std::string name = utf8(entry.path().filename());
        const fs::file_type type = typeOf(entry);
        std::smatch position;
        if (type == fs::file_type::regular &&
            (std::regex_match(name, firstPicture) || (page && name == reportIndexName) ||
             (page && std::regex_match(name, position, heroPicture) &&
              positions.insert(position[1]).second))) {
            contents.written.push_back(entry.path());
        } else if (page && type == fs::file_type::directory && name == "pictures") {
            for (const fs::directory_entry& picture : entriesOf(entry.path())) {
                const std::string pictureName = utf8(picture.path().filename());
                if (typeOf(picture) == fs::file_type::regular && std::regex_match(pictureName, pagePicture))
                    contents.written.push_back(picture.path());
                else
                    noteForeign(contents, name + "/" + pictureName);
            }
            contents.written.push_back(entry.path());
        } else {
            noteForeign(contents, name);
        }
    }
}

// What the folder holds; a folder with a manifest is held to it.
Contents contentsOf(const fs::path& folder) {
    Contents contents;
    if (const std::optional<Manifest> manifest = readManifest(folder))
        surveyListed(folder, "", *manifest, contents);
    else
        surveyEarlier(folder, contents);
    return contents;
}

// Removes what a run wrote, then the folder when nothing else is in it. The manifest goes last, so
// that a run stopped while removing leaves a folder that still says what may be removed.
void removeWritten(const fs::path& folder, const Contents& contents) {
    std::error_code ignored;
    for (const fs::path& path : contents.written) fs::remove(path, ignored);  // a folder only when empty
    fs::remove(folder / manifestName, ignored);
    fs::remove(folder, ignored);
}

// Lists every file and folder the run wrote in its new folder.
void writeManifest(const ShownPath& folder) {
    std::vector<std::string> lines;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder.path, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string relative = utf8(entry->path().lexically_relative(folder.path));
        if (relative == manifestName || relative.find('\n') != std::string::npos) continue;
        if (entry->is_directory(error)) {
            lines.push_back("folder " + relative);
        } else {
            const std::uintmax_t size = entry->file_size(error);
            if (!error) lines.push_back("file " + std::to_string(size) + " " + relative);
        }
    }
    std::sort(lines.begin(), lines.end());
    std::ofstream out(folder.path / manifestName, std::ios::binary | std::ios::trunc);
    out << manifestHeader << "\n";
    for (const std::string& line : lines) out << line << "\n";
    out.close();
    if (error || !out)
        throw ToolError(folder.shown + ": cannot write the list of the report's files " +
                        std::string(manifestName) + (error ? " (" + error.message() + ")" : "") +
                        "; check the output folder or pass another with --out");
}

// The folders that runs stopped before or during their swap left beside the target.
std::vector<fs::path> leftBeside(const fs::path& target, std::string_view infix) {
    const std::string prefix = utf8(besideTarget(target, infix, "").filename());
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : entriesOf(target.parent_path())) {
        const std::string name = utf8(entry.path().filename());
        if (name.size() != prefix.size() + 16 || !name.starts_with(prefix)) continue;
        if (name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos) continue;
        if (typeOf(entry) == fs::file_type::directory) found.push_back(entry.path());
    }
    return found;
}

std::string refusal(const std::string& shownTarget, const Contents& contents) {
    return shownTarget + ": " +
           (contents.changed ? *contents.foreign + " has changed since vestaro wrote it"
                             : "holds " + *contents.foreign + ", which no vestaro report wrote") +
           ", and the report replaces its folder whole; move it elsewhere, or pass another folder "
           "with --out";
}

// "out/" and "out/." name the folder "out".
fs::path folderNamed(const fs::path& target) {
    const fs::path normal = target.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

// Replacing the folder the user works in, or one that holds it, would take the user's files.
void refuseCurrentFolderInside(const ShownPath& target) {
    std::error_code error;
    const fs::path here = fs::weakly_canonical(fs::current_path(error), error);
    const fs::path there = error ? fs::path() : fs::weakly_canonical(target.path, error);
    const fs::path inside = here.lexically_relative(there);
    if (!error && !inside.empty() && *inside.begin() != "..")
        throw ToolError(target.shown + ": " +
                        (inside == "." ? "is the current folder" : "holds the current folder") +
                        ", and the report replaces its folder whole; pass a folder of its own, "
                        "such as --out vestaro-preview");
}

// The swap renames whatever stands at the target: only a folder, or nothing, is a report's place.
void refuseWhatIsNotAFolder(const ShownPath& target) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(target.path, error).type();
    if (error && type != fs::file_type::not_found)
        throw ToolError(target.shown + ": cannot be used (" + error.message() +
                        "); pass another folder with --out");
    if (type != fs::file_type::not_found && type != fs::file_type::directory)
        throw ToolError(target.shown + ": " +
                        (type == fs::file_type::symlink ? "this is a link, not a folder"
                                                        : "this is not a folder") +
                        "; pass a new or empty folder with --out");
}

// Waits for any other run on the same report folder to end. The lock file lies beside the folder,
// which each run replaces, so the folder that holds both is made first.
std::unique_ptr<FolderLock> lockReportFolder(const ShownPath& target) {
    std::error_code error;
    fs::create_directories(target.path.parent_path(), error);
    if (error)
        throw ToolError(target.shown + ": cannot create the output folder (" + error.message() +
                        "); pass another folder with --out");
    const fs::path lockFile = besideTarget(target.path, lockFileInfix, "");
    auto lock = std::make_unique<FolderLock>(lockFile, reportLockPatience);
    if (!lock->held())
        throw ToolError(target.shown + ": " +
                        (lock->problem().empty()
                             ? "another vestaro preview is writing this report folder and has not "
                               "ended within " + std::to_string(reportLockPatience.count() / 1000) +
                                   " seconds; wait until it ends, or pass another folder with --out"
                             : "cannot take the lock file " + utf8(lockFile.filename()) + " (" +
                                   lock->problem() + "); pass another folder with --out"));
    return lock;
}

// A run stopped inside its swap left the last report beside the target: when the target is
// missing, the newest such folder that holds nothing else is put back. Gives the folders left
// aside that were not put back.
std::vector<fs::path> putBackLastReport(const ShownPath& target) {
    std::vector<fs::path> old = leftBeside(target.path, oldFolderInfix);
    std::error_code error;
    if (fs::symlink_status(target.path, error).type() != fs::file_type::not_found) return old;
    std::sort(old.begin(), old.end(), [](const fs::path& a, const fs::path& b) {
        std::error_code ignored;
        return fs::last_write_time(a, ignored) > fs::last_write_time(b, ignored);
    });
    for (auto report = old.begin(); report != old.end(); ++report) {
        if (contentsOf(*report).foreign) continue;
        fs::rename(*report, target.path, error);
        if (error) break;
        sayWarning(target.shown + ": the last report, left aside by a run that was stopped, is put back");
        old.erase(report);
        break;
    }
    return old;
}

// Removes what stopped runs left beside the target: what they wrote of the reports they moved
// aside, and their new folders, which hold a manifest from the start.
void removeStoppedRuns(const fs::path& target, const std::vector<fs::path>& leftAside) {
    for (const fs::path& folder : leftAside) removeWritten(folder, contentsOf(folder));
    for (const fs::path& folder : leftBeside(target, newFolderInfix)) {
        std::error_code ignored;
        if (fs::is_regular_file(folder / manifestName, ignored)) fs::remove_all(folder, ignored);
    }
}

// The report replaces its folder whole: a folder holding anything a run did not write is refused.
void refuseForeignContents(const ShownPath& target) {
    std::error_code error;
    if (fs::symlink_status(target.path, error).type() != fs::file_type::directory) return;
    if (const Contents contents = contentsOf(target.path); contents.foreign)
        throw ToolError(refusal(target.shown, contents));
}

// The run's new folder beside the target, its manifest's first line written at once, so that a
// later run knows the folder for a run's own should this one be stopped.
fs::path startNewFolder(const ShownPath& target) {
    const fs::path staging = besideTarget(target.path, newFolderInfix);
    std::error_code error;
    fs::create_directory(staging, error);
    if (!error) {
        std::ofstream marker(staging / manifestName, std::ios::binary);
        marker << manifestHeader << "\n";
        if (!marker) error = std::make_error_code(std::errc::io_error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw ToolError(target.shown + ": cannot create the output folder (" + error.message() +
                        "); pass another folder with --out");
    }
    return staging;
}

}  // namespace

ReportFolder::ReportFolder(const ShownPath& target) : target_{folderNamed(target.path), target.shown} {
    refuseCurrentFolderInside(target_);
    refuseWhatIsNotAFolder(target_);
    lock_ = lockReportFolder(target_);
    const std::vector<fs::path> leftAside = putBackLastReport(target_);
    removeStoppedRuns(target_.path, leftAside);
    refuseForeignContents(target_);
    staging_ = startNewFolder(target_);
}

ReportFolder::~ReportFolder() {
    if (swapped_ || staging_.empty()) return;
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
}

void ReportFolder::swapIn() {
    writeManifest(staging());
    std::error_code error;
    const bool earlier = fs::symlink_status(target_.path, error).type() != fs::file_type::not_found;
    fs::path old;
    if (earlier) {
        // Looked at again: a file may have been put there while the run wrote.
        if (const Contents contents = contentsOf(target_.path); contents.foreign)
            throw ToolError(refusal(target_.shown, contents));
        old = besideTarget(target_.path, oldFolderInfix);
        fs::rename(target_.path, old, error);
        if (error)
            throw ToolError(target_.shown + ": cannot move the earlier report aside (" +
                            error.message() + "); close programs that use it, or pass another "
                            "folder with --out");
    }
    fs::rename(staging_, target_.path, error);
    if (error) {
        std::error_code ignored;
        if (earlier) fs::rename(old, target_.path, ignored);
        throw ToolError(target_.shown + ": cannot put the new report in place (" + error.message() +
                        "); pass another folder with --out");
    }
    swapped_ = true;
    if (earlier) removeWritten(old, contentsOf(old));
}

void ReportFolder::carryOverEarlier() {
    // File by file into places that do not exist yet: a copy onto an existing file is refused on
    // Windows ("File exists": the C++ library there takes every two files of a drive for the same
    // one). The manifest the new folder already holds is written again when it is swapped in.
    std::error_code error;
    for (fs::recursive_directory_iterator entry(target_.path, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path relative = entry->path().lexically_relative(target_.path);
        if (relative == manifestName) continue;
        const fs::path copy = staging_ / relative;
        const fs::file_type type = entry->symlink_status(error).type();
        if (error) break;
        if (type == fs::file_type::directory)
            fs::create_directory(copy, error);
        else if (type == fs::file_type::regular)
            fs::copy_file(entry->path(), copy, error);
    }
    if (error)
        throw ToolError(target_.shown + ": cannot copy the last report (" + error.message() +
                        "); pass another folder with --out");
}

}  // namespace vestaro::tool
