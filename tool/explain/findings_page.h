// docs/check-findings.md, written from the finding table: a section per code (title, meaning,
// example, fix) under the part of the game it concerns, and which codes `check --fix` repairs.
// `vestaro explain --findings-page FILE` writes it; the build's `findings_page` target runs that
// over the committed page.
#pragma once

#include <string>

namespace vestaro::tool {

std::string findingsPage();

}  // namespace vestaro::tool
