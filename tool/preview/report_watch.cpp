#include "preview/report_watch.h"

#include <optional>

#include "preview/browser_opener.h"
#include "cli/command.h"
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

int watchReport(const ReportRequest& given, bool open, std::ostream& out, std::ostream& err) {
    const StopRequest stop;
    ReportRequest request = given;
    request.watching = true;
    const std::vector<fs::path> files{request.gameDir.path / standin::gameFileName, rulesPathOf(request)};
    const std::vector<fs::path> folders{request.gameDir.path / sheetFolderName};
    bool opened = !open;
    std::optional<ReportPages> last;  // the pages of the last report this watch wrote
    std::string failure;              // why the last rebuild failed; empty: it did not

    // The last report's pages, written again to say what the browser should know.
    const auto rewrite = [&](bool watching) {
        if (!last) return;
        try {
            rewritePages(request, *last, failure, watching);
        } catch (const std::exception& error) {
            sayError(err, std::string(error.what()) + "; the page cannot tell the failed rebuild");
        }
    };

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
            WrittenReport written = writeReport(request, out);
            failure.clear();
            printReportPath(written, request, out);
            last = std::move(written.pages);
            if (!opened) {
                opened = true;
                if (const std::string problem = openInBrowser(written.page); !problem.empty())
                    sayError(err, "--open: " + problem + "; open " + shownPath(written.page) + " by hand");
            }
        } catch (const RequestError& error) {
            sayError(err, error.what());
            return exitUsage;
        } catch (const std::exception& error) {
            sayError(err, failureText(error) +
                              "; the last report written stays; waiting for the next change");
            // Over the last report, until a rebuild succeeds.
            failure = error.what();
            rewrite(true);
        }
        err << std::flush;
        out << "watching " << standin::gameFileName << ", the rule file and " << sheetFolderName
            << " for changes; press Ctrl-C to stop\n" << std::flush;
    }
    // The pages stop reloading themselves.
    rewrite(false);
    out << "stopped watching\n" << std::flush;
    return exitSuccess;
}

}  // namespace vestaro::tool
