// What `vestaro --version` prints: the version, and the git commit when built from a checkout.
#pragma once

#include <string>

namespace vestaro::tool {

std::string versionText();

}  // namespace vestaro::tool
