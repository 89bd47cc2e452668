// The preview report as one HTML page: plain markup and one style sheet, no script and nothing
// fetched, so it reads the same from the file system on any machine.
#pragma once

#include <string>

#include "preview/page_parts.h"
#include "preview/report_model.h"

namespace vestaro::tool {

// The page; pictures are named relative to the page's folder.
std::string reportHtml(const Report& report);

}  // namespace vestaro::tool
