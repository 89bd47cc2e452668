#include "preview/report_watch.h"

#include <optional>

#include "preview/browser_opener.h"
#include "core/command.h"
#include "core/sheet_folder.h"
#include "preview/input_watch.h"
#include "core/tool_error.h"
#include "core/tool_paths.h"
#include "game_data.h"

namespace vestaro::tool {
namespace {

namespace fs = std::filesystem;

constexpr int pollMilliseconds = 300;

}  // namespace

int watchReport(const ReportRequest& request, bool open, std::ostream& out, std::ostream& err) {
    const StopRequest stop;
    const std::vector<fs::path> files{request.gameDir / standin::gameFileName, rulesPathOf(request)};
    const std::vector<fs::path> folders{request.gameDir / sheetFolderName};
    bool opened = !open;

    std::uint64_t seen = inputFingerprint(files, folders);
    for (bool first = true; !stop.requested(); first = false) {
        if (!first) {
            if (stop.sleepFor(pollMilliseconds)) break;
            std::uint64_t now = inputFingerprint(files, folders);
            if (now == seen) continue;
            // A file being saved changes from poll to poll: wait until it holds still.
            while (now != seen) {
                seen = now;
                if (stop.sleepFor(pollMilliseconds)) break;
                now = inputFingerprint(files, folders);
            }
            if (stop.requested()) break;
            out << "\nan input changed: writing the report again\n";
        }
        try {
            const fs::path index = writeReport(request, out);
            printReportPath(index, out);
            if (!opened) {
                opened = true;
                if (const std::string problem = openInBrowser(index); !problem.empty())
                    sayError(err, "--open: " + problem + "; open " + shownPath(index) + " by hand");
            }
        } catch (const RequestError& error) {
            sayError(err, error.what());
            return exitUsage;
        } catch (const std::exception& error) {
            sayError(err, failureText(error) +
                              "; the last report written stays; waiting for the next change");
        }
        err << std::flush;
        out << "watching " << standin::gameFileName << ", the rule file and " << sheetFolderName
            << " for changes; press Ctrl-C to stop\n" << std::flush;
    }
    out << "stopped watching\n" << std::flush;
    return exitSuccess;
}

}  // namespace vestaro::tool
