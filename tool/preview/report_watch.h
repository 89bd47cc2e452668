// `vestaro preview --watch`: the report written again whenever game.json, the rule file or a sheet
// changes, until Ctrl-C.
#pragma once

#include <ostream>

#include "preview/report_writer.h"

namespace vestaro::tool {

// Polls the inputs; after a change it waits until two polls in a row agree, so that a file in the
// middle of being saved is not read, then writes the report anew (into a new folder that is swapped
// in, so the last good report stays whole whatever happens). The pages reload themselves while
// the watch runs. A run that fails is told on `err` and as a banner over the last report's pages,
// until a run succeeds, and the watch goes on. Opens the first report written when `open` is set.
// Gives the exit status: 0 when stopped, 2 when the options do not fit the game.
int watchReport(const ReportRequest& request, bool open, std::ostream& out, std::ostream& err);

}  // namespace vestaro::tool
