// The hostile-input table's rows on the folders a run is given: the tool deletes only what it wrote,
// one run at a time writes a report folder, a run stopped at any moment leaves a report in place or
// beside it, where the next run puts it back, and a folder's name past the system's limits is told
// as such.
#include <algorithm>
#include <stdexcept>

#include "hostile_cases.h"
#include "hostile_files.h"

namespace vestaro::tool::hostile {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> preview{"preview", "game", "--out", "out"};

// "" when the file holds `content`, else what happened to it.
std::string kept(const fs::path& file, const std::string& content) {
    if (!fs::exists(file)) return file.string() + " was deleted; ";
    return readFile(file) == content ? "" : file.string() + " was changed; ";
}

// "" when `out` holds a whole report and no run left anything beside it, else what is wrong.
std::string reportInPlace(const fs::path& folder) {
    std::string wrong;
    if (readFile(folder / "out" / "index.html").find(R"(content="vestaro preview")") == std::string::npos)
        wrong += "out/index.html is not a report; ";
    if (!fs::exists(folder / "out" / ".vestaro-manifest")) wrong += "out holds no manifest; ";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".out"))
            wrong += entry.path().filename().string() + " is left beside the report; ";
    return wrong;
}

}  // namespace

void writeReport(const fs::path& folder, const std::string& out) {
    const WatchedRun run = runWatched(folder, {"preview", "game", "--out", out}, 300);
    if (run.exitStatus != 0) throw std::runtime_error("the report was not written: " + run.err);
}

void addReportFolderCases(std::vector<HostileCase>& cases) {
    // A copied report page beside a game maker's own files: nothing of theirs is deleted.
    cases.push_back({"--out: a copied report page beside a user's files (preview)",
                     [](const fs::path& game) {
                         const fs::path folder = game.parent_path();
                         writeReport(folder, "elsewhere");
                         fs::create_directories(folder / "out" / "photos");
                         fs::copy_file(folder / "elsewhere" / "index.html", folder / "out" / "index.html");
                         fs::remove_all(folder / "elsewhere");
                         writeFile(folder / "out" / "my notes.txt", "mine");
                         writeFile(folder / "out" / "photos" / "cat.png", "mine");
                     },
                     preview, 2,
                     "vestaro: out: holds my notes.txt, which no vestaro report wrote, and the report "
                     "replaces its folder whole; move it elsewhere, or pass another folder with --out\n",
                     {},
                     [](const fs::path& folder) {
                         return kept(folder / "out" / "my notes.txt", "mine") +
                                kept(folder / "out" / "photos" / "cat.png", "mine");
                     }});
    cases.push_back({"--out: a report with a user's file put into it (preview)",
                     [](const fs::path& game) {
                         writeReport(game.parent_path(), "out");
                         writeFile(game.parent_path() / "out" / "pictures" / "notes.txt", "mine");
                     },
                     preview, 2, "vestaro: out: holds pictures/notes.txt, which no vestaro report wrote", {},
                     [](const fs::path& folder) { return kept(folder / "out" / "pictures" / "notes.txt", "mine"); }});

    // Two runs on one report folder: the second waits for the first; both write the report whole.
    cases.push_back({"--out: two previews at once on one report folder (preview)",
                     [](const fs::path& game) { writeReport(game.parent_path(), "out"); }, preview, 0,
                     "open the report in a browser", {preview}, reportInPlace});

    // A run stopped after it moved the last report aside, then a run that fails: the failed run
    // puts the last report back first, and removes what the stopped run left.
    cases.push_back({"--out: a run stopped inside its swap, then a run that fails (preview)",
                     [](const fs::path& game) {
                         const fs::path folder = game.parent_path();
                         writeReport(folder, "out");
                         fs::copy(folder / "out", folder / ".out.vestaro-new-fedcba9876543210",
                                  fs::copy_options::recursive);
                         fs::rename(folder / "out", folder / ".out.vestaro-old-0123456789abcdef");
                     },
                     {"preview", "game", "--out", "out", "--module", "missing/vestaro.so"}, 2,
                     "vestaro: warning: out: the last report, left aside by a run that was stopped, is "
                     "put back\n",
                     {}, reportInPlace});

    // --out naming the current folder, or past the system's length of a name: the true cause.
    cases.push_back({"--out . (preview)", [](const fs::path&) {}, {"preview", "game", "--out", "."}, 2,
                     "vestaro: .: is the current folder, and the report replaces its folder whole; pass a "
                     "folder of its own, such as --out vestaro-preview\n",
                     {},
                     [](const fs::path& folder) {
                         return fs::exists(folder / "game" / "game.json") ? "" : "the game folder was deleted";
                     }});
    cases.push_back({"--out: a name of 300 bytes (preview)", [](const fs::path&) {},
                     {"preview", "game", "--out", std::string(300, 'o')}, 2,
                     ": cannot be used (File name too long); pass another folder with --out\n"});
    cases.push_back({"game folder: a name of 300 bytes (check)", [](const fs::path&) {},
                     {"check", "game/" + std::string(300, 'g')}, 2,
                     ": cannot enter the game folder (File name too long); pass an existing game folder "
                     "as GAME_DIR\n"});
}

}  // namespace vestaro::tool::hostile
