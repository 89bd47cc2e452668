/*
 * Gives the version text, adding the commit in parentheses only when the build recorded one.
 */
#include "cli/version_text.h"

#include "build_commit.h"

namespace vestaro::tool {

std::string versionText() {
    std::string text = "vestaro " VESTARO_VERSION;
    const std::string commit = VESTARO_BUILD_COMMIT;
    if (!commit.empty()) text += " (git commit " + commit + ")";
    return text;
}

}  // namespace vestaro::tool
