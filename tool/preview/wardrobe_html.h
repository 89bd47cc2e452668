// The wardrobe page: plain markup and one style sheet, no script and nothing fetched. Every cell
// plays one pose; the links at the top choose which (a link to an anchor, followed by the style
// sheet), the first pose when none is chosen.
#pragma once

#include <string>

#include "preview/wardrobe_model.h"

namespace vestaro::tool {

// The page; pictures are named relative to the page's folder.
std::string wardrobeHtml(const WardrobePage& page);

}  // namespace vestaro::tool
