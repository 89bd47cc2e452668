// The preview report as one HTML page: plain markup and one style sheet, no script and nothing
// fetched, so it reads the same from the file system on any machine.
#pragma once

#include <string>
#include <string_view>

#include "preview/report_model.h"

namespace vestaro::tool {

// The page; pictures are named relative to the page's folder.
std::string reportHtml(const Report& report);

// Text made printable, then safe for HTML content and attribute values.
std::string escapedHtml(std::string_view text);

}  // namespace vestaro::tool
